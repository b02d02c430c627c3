/*
 * Keeps a two-point line stretched from its own object to a target, which is looked up by handle
 * each frame; the first failed lookup latches the component off.
 */
#include "game/gadgets/LinRender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"

namespace game {

void LinRender::onStart() { lineRenderer.reset(gameObject().getComponent<engine::LineRenderer>()); }

void LinRender::update() {
    if (deactive) return;
    engine::LineRenderer* line = lineRenderer.get();
    engine::GameObject* end = runtime().get(target);
    if (!end) {
        deactive = true;
        if (line) line->setEnabled(false);
        return;
    }
    if (!line) return;
    // Points 0 and 1 are written below, so a line with fewer gets both first.
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(0, transform().localPosition());
    const engine::Vec3 far = end->transform().position();
    line->setPosition(1, {far.x, far.y, kLineDepth});
}

void LinRender::describe(engine::TypeBuilder<LinRender>& t) {
    t.field("target", &LinRender::target).field("deactive", &LinRender::deactive);
}

}  // namespace game
