/*
 * Maintains the one list of enabled renderers that the render system draws from. Each renderer
 * remembers its own index in it, so it can be removed without a search, and that index must be
 * kept in step with the list.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<Renderer*>& renderers() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

// Covers a renderer destroyed while still enabled, which would leave a dangling pointer in the
// list.
Renderer::~Renderer() { unlist(); }

void Renderer::onEnable() {
    // Enabling twice must not list the renderer twice, or it would be drawn twice.
    if (listIndex_ >= 0) return;
    auto& v = renderers();
    listIndex_ = static_cast<int>(v.size());
    v.push_back(this);
}

void Renderer::onDisable() { unlist(); }

void Renderer::unlist() {
    if (listIndex_ < 0) return;
    auto& v = renderers();
    // Keeps the enable order of the others: ties of sorting and tree order never reorder.
    v.erase(v.begin() + listIndex_);
    // Everything behind the gap moves down one: removing B from A, B, C, D gives C index 1 and D
    // index 2.
    for (size_t i = static_cast<size_t>(listIndex_); i < v.size(); ++i) v[i]->listIndex_ = static_cast<int>(i);
    listIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::live() { return renderers(); }

bool Renderer::isVisible() const {
    const auto& cams = Camera::live();
    // Without a camera nothing is visible, and the bounds need not be worked out.
    if (cams.empty()) return false;
    WorldRect b = worldBounds();
    for (const Camera* c : cams)
        if (c->sees(b)) return true;
    return false;
}

}  // namespace engine
