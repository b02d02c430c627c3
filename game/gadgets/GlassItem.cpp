/*
 * Damage comes in directly or through a delayed routine and lowers the stage, which decides
 * between a crack and a break; a hard contact goes to the break without touching the stage. The
 * break first undoes motion, joints and children, then cuts the sprite and throws the pieces.
 * Breaking one glass can damage glass parented to it, so breaks can run down a hierarchy.
 */
#include "game/gadgets/GlassItem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/SpriteShatter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "game/characters/Sevice.h"
#include "game/gadgets/LinRender.h"

namespace game {

void GlassItem::onStart() {
    SRenderer.reset(gameObject().getComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* picture = SRenderer.get();
    if (!picture) return;  // it never takes damage
    const engine::SpriteRef& shown = picture->sprite();
    const engine::SpriteRef* stages[] = {&lv4, &lv3, &lv2, &lv1};
    // The stage is derived from the picture shown, replacing any configured level: lv4 is at index
    // 0 and gives 4 - 0 = 4, lv2 is at index 2 and gives 2. If two stages share a picture, the
    // higher one wins.
    for (int i = 0; i < 4; ++i)
        if (!stages[i]->empty() && *stages[i] == shown) {
            level = 4 - i;
            return;
        }
    // A picture that matches no stage is logged, and the glass counts as intact.
    engine::Log::line("Wrong Config : " + gameObject().name());
    level = 4;
}

void GlassItem::takeDamage(int dame, engine::Vec2 bulletMove, engine::Vec2 aatPos) {
    if (!SRenderer.get()) return;
    // From stage 4, a hit of 1 leaves 3 and shows lv3, while a hit of 4 leaves 0 and breaks it. A
    // hit of 10 would leave -6, below the breaking range, and do nothing more.
    level -= dame;
    if (level >= 1 && level <= 3) {
        show(level == 1 ? lv1 : level == 2 ? lv2 : lv3);
        push(bulletMove, kCrackPush, aatPos);
    } else if (level >= kLowestBreakingStage && level <= 0) {
        onCrash(bulletMove, aatPos);
    }
}

void GlassItem::takeDamage(int dame, float timeDelay, engine::Vec3 tforce, engine::Vec2 aatPos) {
    startRoutine(RuntakeDamage(dame, timeDelay, tforce, aatPos));
}

engine::Routine GlassItem::RuntakeDamage(int dame, float timeDelay, engine::Vec3 tforce, engine::Vec2 aatPos) {
    // The stage is read only after the wait, so hits landing in the meantime count first.
    co_await engine::WaitSeconds{timeDelay};
    takeDamage(dame, tforce.xy(), aatPos);
}

void GlassItem::onContactBegin(const engine::Collision& collision) {
    if (Sevice::ImpactForce(collision) >= kKnockThreshold) onCrash({0.f, 0.f}, {0.f, 0.f});
}

void GlassItem::show(const engine::SpriteRef& picture) {
    if (auto* renderer = SRenderer.get()) renderer->setSprite(picture);
}

void GlassItem::push(engine::Vec2 direction, float strength, engine::Vec2 at) {
    auto* body = gameObject().getComponent<engine::RigidBody2D>();
    if (!body) return;
    // The glass's own position is part of the force, as the levels were tuned with it.
    const engine::Vec2 p = transform().position().xy();
    // Glass at (2, 1) hit along (1, 0) with strength 100 gets the force (102, 1).
    body->addForceAtPosition({p.x + strength * direction.x, p.y + strength * direction.y}, at);
}

void GlassItem::onCrash(engine::Vec2 bulletMove, engine::Vec2 aatPos) {
    auto* slicer = gameObject().getComponent<engine::SpriteShatter>();
    // Checked before anything is taken apart, so glass that cannot be cut keeps its joints and
    // children.
    if (!slicer || !slicer->enabled()) {
        push(bulletMove, kUnbreakablePush, aatPos);
        return;
    }
    if (slicer->hasExploded()) return;  // broken already: its pieces are on their own

    // The scripted motion is stopped and the body made dynamic before the cut, because static and
    // kinematic bodies do not respond to forces.
    if (auto* motion = gameObject().getComponent<engine::TweenAnimation>()) motion->kill();
    if (auto* body = gameObject().getComponent<engine::RigidBody2D>();
        body && body->getBodyType() != engine::BodyType::Dynamic)
        body->setBodyType(engine::BodyType::Dynamic);
    if (auto* line = gameObject().getComponent<engine::LineRenderer>()) line->setEnabled(false);
    if (auto* rope = gameObject().getComponent<LinRender>()) rope->setEnabled(false);
    // All joints of both kinds on this object go, as it may carry several; joints on other objects
    // are not touched here.
    for (auto* joint : gameObject().getComponents<engine::FixedJoint2D>()) runtime().destroyComponent(*joint);
    for (auto* joint : gameObject().getComponents<engine::HingeJoint2D>()) runtime().destroyComponent(*joint);
    letGoOfChildren();

    // Glass with crack pictures may show a different sprite by now, so the shape is read again
    // before cutting.
    if (!lv2.empty()) slicer->reloadShapeFromSprite();
    for (engine::ObjectHandle h : slicer->explode(MaxCrashPicece)) {
        engine::GameObject* piece = runtime().get(h);
        if (!piece) continue;
        auto* body = piece->getComponent<engine::RigidBody2D>();
        if (!body) continue;
        const engine::Vec2 p = piece->transform().position().xy();
        const float k = static_cast<float>(ExplodeForce);
        // Each piece is pushed by its own position plus the scaled direction: at (2, 1) with
        // bulletMove (0.5, 0) and ExplodeForce 100 the force is (52, 1).
        body->addForce({p.x + bulletMove.x * k, p.y + bulletMove.y * k});
    }
}

void GlassItem::letGoOfChildren() {
    // Handled before the cut, so what the glass held survives it.
    const std::vector<engine::ObjectHandle> held = gameObject().childHandles();
    // Walks a copy of the handles, since setParent and destroy change the child list during the
    // loop.
    for (engine::ObjectHandle h : held) {
        engine::GameObject* child = runtime().get(h);
        if (!child) continue;
        if (ReleaseChildOnCrash) {
            child->setParent(nullptr, true);
        } else if (GlassItem* pane = child->getComponent<GlassItem>()) {
            child->setParent(nullptr, true);
            // The pane is detached first, so it outlives this glass. From stage 4 it drops to 2
            // and cracks; from 2 it drops to 0 and breaks in turn, treating its own children the
            // same way.
            pane->takeDamage(kParentBreakDamage, {0.f, 0.f}, {0.f, 0.f});
        } else {
            runtime().destroy(*child);
        }
    }
}

void GlassItem::describe(engine::TypeBuilder<GlassItem>& t) {
    t.field("lv1", &GlassItem::lv1)
        .field("lv2", &GlassItem::lv2)
        .field("lv3", &GlassItem::lv3)
        .field("lv4", &GlassItem::lv4)
        .field("level", &GlassItem::level)
        .field("ExplodeForce", &GlassItem::ExplodeForce)
        .field("MaxCrashPicece", &GlassItem::MaxCrashPicece)
        .field("ReleaseChildOnCrash", &GlassItem::ReleaseChildOnCrash);
}

}  // namespace game
