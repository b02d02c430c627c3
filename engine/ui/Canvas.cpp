/*
 * Fits a reference resolution to the camera view and places the canvas object over it.
 * resolveLayout() computes the scale, centre and rect; the public conversions call refresh()
 * before using them. Enabled canvases are also kept in a process-wide list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}

// The view of a default camera (720 x 1280 frame, the default orthographic size), used
// when the scene has no camera yet, so the UI still has a layout.
WorldRect defaultView() {
    // Comes to about 17.78 high and 10 wide for a 720 x 1280 frame.
    const float h = 2.f * (80.f / 9.f);
    const float w = h * float(Camera::kDefaultPixelWidth) / float(Camera::kDefaultPixelHeight);
    return WorldRect::centered({0.f, 0.f}, {w, h});
}

}  // namespace

Canvas::~Canvas() { unlistCanvas(); }

void Canvas::onEnable() {
    UiRect::onEnable();
    if (!listedCanvas_) {
        canvases().push_back(this);
        listedCanvas_ = true;
    }
}

void Canvas::onDisable() {
    UiRect::onDisable();
    unlistCanvas();
}

void Canvas::unlistCanvas() {
    if (!listedCanvas_) return;
    auto& v = canvases();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listedCanvas_ = false;
}

const std::vector<Canvas*>& Canvas::live() { return canvases(); }

// The main camera may belong to another runtime, so its owner is compared before it is used.
Camera* Canvas::viewCamera(Runtime& runtime) {
    Camera* main = Camera::main();
    if (main && &main->runtime() == &runtime) return main;
    for (Camera* c : Camera::live())
        if (&c->runtime() == &runtime) return c;
    return nullptr;
}

void Canvas::resolveLayout(uint32_t /*stamp*/) {
    Camera* camera = viewCamera(runtime());
    const WorldRect view = camera ? camera->viewRect() : defaultView();

    Vec2 reference = referenceResolution;
    // Written as !(x > 0) so that NaN fails too. One bad side replaces both, which keeps the
    // reference's proportions sensible.
    if (!(reference.x > 0.f) || !(reference.y > 0.f)) reference = {kReferenceWidth, kReferenceHeight};
    // Finiteness is tested first because clamp would let NaN through.
    const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.f, 1.f);
    const float byWidth = std::log(std::max(view.width(), 1e-6f) / reference.x);
    const float byHeight = std::log(std::max(view.height(), 1e-6f) / reference.y);
    // Blending logs gives a geometric mean at 0.5. A 10 x 20 view with a 720 x 1280 reference has
    // ratios 0.01389 and 0.01563, giving about 0.01473 and a canvas of about 679 x 1358 units.
    worldPerUnit_ = std::exp(byWidth + (byHeight - byWidth) * match);
    center_ = view.center();

    const Vec2 size = view.size() / worldPerUnit_;
    rect_ = {size * -0.5f, size * 0.5f};
    // A canvas is the root of its UI, so these are set afresh on each layout, before applyGroup(),
    // and nothing carries over from the last one.
    canvas_.reset(this);
    alpha_ = 1.f;
    interactable_ = true;
    blocksRaycasts_ = true;
    applyGroup();

    Transform& t = transform();
    if (gameObject().parent()) {
        // Layout runs repeatedly, so the flag limits this message to once per canvas.
        if (!nestedReported_) Log::line(gameObject().path() + ": a Canvas belongs on a root object");
        nestedReported_ = true;
    }
    const float z = t.localPosition().z;
    if (gameObject().parent()) {
        // A nested canvas is only moved to the view's centre; its scale and rotation are left
        // alone.
        t.setPosition({center_.x, center_.y, t.position().z});
    } else {
        // Only x and y follow the view; the object's own z is kept.
        t.setLocalPosition({center_.x, center_.y, z});
        t.setLocalScale({worldPerUnit_, worldPerUnit_, 1.f});
        t.setLocalEulerAngles({});
    }
}

float Canvas::worldPerUnit() {
    refresh();
    return worldPerUnit_;
}

Vec2 Canvas::canvasSize() {
    refresh();
    return rect_.size();
}

Vec2 Canvas::canvasToWorld(Vec2 p) {
    refresh();
    // With centre (1, 2) and 0.0125 world units per canvas unit, the point (72, 0) maps to (1.9,
    // 2).
    return center_ + p * worldPerUnit_;
}

Vec2 Canvas::worldToCanvas(Vec2 world) {
    refresh();
    return (world - center_) / worldPerUnit_;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("raycasts", &Canvas::raycasts);
}

}  // namespace engine
