/*
 * Handles an accessory coming off a figure. RemoveFormHead, reached from a hard contact here or
 * called directly, disables the joints and pushes the piece; OnlyRemove leaves the joints alone.
 * Both start runCoroutine, which switches the colliders off for a moment so the piece can pass
 * through what it touches. The removing flag keeps a second blink from starting, and onContactStay
 * asks for further blinks while a piece not worn by a living figure rests on something.
 */
#include "game/characters/PhuKien.h"

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/characters/Enemy.h"
#include "game/characters/Sevice.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"

namespace game {

namespace {

// No shots left, won or lost: the level is decided and nothing blinks any more.
bool levelDecided() {
    // Without a menu or a level the answer is no, and blinking goes on.
    MainMenu* menu = MainMenu::instane();
    LevelManager* level = menu ? menu->levelManager.get() : nullptr;
    if (!level) return false;
    return level->NumberOfMoves <= 0 || level->isWin || level->playerDie;
}

template <typename C>
void switchAll(engine::GameObject& object, bool enabled, bool solid) {
    for (C* c : object.getComponents<C>()) {
        // Triggers become solid on the way back on, so a loose piece collides with the world;
        // switching off leaves the flag untouched.
        if (enabled && solid) c->setTrigger(false);
        c->setEnabled(enabled);
    }
}

}  // namespace

void PhuKien::setCollidersEnabled(bool enabled, bool solid) {
    engine::GameObject& o = gameObject();
    switchAll<engine::PolygonCollider2D>(o, enabled, solid);
    switchAll<engine::BoxCollider2D>(o, enabled, solid);
    switchAll<engine::CircleCollider2D>(o, enabled, solid);
    switchAll<engine::CapsuleCollider2D>(o, enabled, solid);
}

engine::Routine PhuKien::runCoroutine() {
    // Leaves before removing is set, so the flag is not stuck by a blink that did not happen.
    if (levelDecided()) co_return;
    removing = true;
    setCollidersEnabled(false, false);
    co_await engine::WaitSeconds{kPassThroughSeconds};
    setCollidersEnabled(true, true);
    co_await engine::WaitSeconds{kSettleSeconds};
    // A piece that is not big keeps removing set after its first blink, so it does not blink
    // again; a big one may, once it has settled.
    if (isBig) removing = false;
}

bool PhuKien::isLoose() const {
    auto* fixed = gameObject().getComponent<engine::FixedJoint2D>();
    auto* hinge = gameObject().getComponent<engine::HingeJoint2D>();
    // One disabled joint is enough; a piece with neither joint never counts as loose.
    return (fixed && !fixed->enabled()) || (hinge && !hinge->enabled());
}

void PhuKien::RemoveFormHead(engine::Vec2 movingDir, engine::Vec2 aatPos) {
    if (!LevelManager::isActive || !gameObject().activeInHierarchy() || isLoose()) return;
    // A blink already under way bars only a second one; the joints still go and the push still
    // comes.
    if (!removing) startRoutine(runCoroutine());
    if (auto* fixed = gameObject().getComponent<engine::FixedJoint2D>()) fixed->setEnabled(false);
    if (auto* hinge = gameObject().getComponent<engine::HingeJoint2D>()) hinge->setEnabled(false);

    // The levels are tuned with the accessory's own position in the force.
    engine::Vec2 p = transform().position().xy();
    bool still = movingDir.x == 0.f && movingDir.y == 0.f;
    // With pow 50, a piece at (2, 3) hit along (1, 0) gets (52, 3 + kLift); the direction's y adds
    // nothing.
    engine::Vec2 force = still ? engine::Vec2{p.x, p.y + kLift}
                               : engine::Vec2{p.x + movingDir.x * static_cast<float>(pow), p.y + kLift};
    if (auto* rb = gameObject().getComponent<engine::RigidBody2D>()) rb->addForceAtPosition(force, aatPos);
}

void PhuKien::OnlyRemove() {
    if (!LevelManager::isActive || !gameObject().activeInHierarchy() || removing) return;
    startRoutine(runCoroutine());
}

void PhuKien::onContactBegin(const engine::Collision& collision) {
    if (!LevelManager::isActive || !gameObject().activeInHierarchy()) return;
    if (Sevice::ImpactForce(collision) >= kKnockOff) RemoveFormHead({0.f, 0.f}, {0.f, 0.f});
}

bool PhuKien::parentIsLivingFigure() const {
    // A parent without an Enemy counts as no living figure, so a piece lying free in the scene can
    // blink.
    engine::GameObject* parent = gameObject().parent();
    Enemy* figure = parent ? parent->getComponent<Enemy>() : nullptr;
    return figure && !figure->isDie;
}

void PhuKien::onContactStay(const engine::Collision& collision) {
    if (!LevelManager::isActive || !gameObject().activeInHierarchy()) return;
    if (collision.other && collision.other->compareTag("Wall")) return;
    if (parentIsLivingFigure()) return;
    // A loose accessory resting on anything but a wall blinks its colliders now and then,
    // so one stuck inside a body part can come free.
    if (cout >= kRestingSteps) {
        // From zero, kRestingSteps stay calls are counted and the next one asks for a blink; the
        // count restarts even if OnlyRemove declines.
        cout = 0;
        OnlyRemove();
    } else {
        ++cout;
    }
}

void PhuKien::describe(engine::TypeBuilder<PhuKien>& t) {
    t.field("canProtect", &PhuKien::canProtect)
        .field("isBig", &PhuKien::isBig)
        .field("pow", &PhuKien::pow);
}

}  // namespace game
