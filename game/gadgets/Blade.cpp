/*
 * Sorts each new contact by the other object's tag, since a head and a body part lead to their
 * figure by different ways: a head through its BodyAccess, a part tagged "enemy" through its
 * direct parent. Both ways then free the body, kill the figure, stain the blade and spawn blood at
 * the touched part.
 */
#include "game/gadgets/Blade.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"

namespace game {
namespace {
constexpr const char* kBloodSound = "blood hitting";
}

void Blade::onContactBegin(const engine::Collision& collision) {
    engine::GameObject* other = collision.other;
    if (!other) return;
    auto* audio = runtime().system<engine::AudioManager>();
    // Copied before the death is set off, so the blood appears where the part was at the touch.
    const engine::Vec3 at = other->transform().position();

    if (other->compareTag("headshot") || other->compareTag("phukien_head")) {
        // A head always rings; only one that leads to a living figure dies.
        if (audio) audio->play(kBloodSound);
        BodyAccess* access = other->getComponent<BodyAccess>();
        Enemy* figure = access ? access->enemy.get() : nullptr;
        // The isDie test lets a figure touching with several parts die only once.
        if (!figure || figure->isDie) return;
        if (BodyControler* controler = access->bodyControler.get()) controler->setBodyToDynamic();
        figure->Die({0.f, 0.f}, EnumState::DieType::COLLIDER);
        showBlood();
        figure->spawmBlood(at);
    } else if (other->compareTag("enemy")) {
        engine::GameObject* parent = other->parent();
        Enemy* figure = parent ? parent->getComponent<Enemy>() : nullptr;
        if (!figure || figure->isDie) return;
        // Unlike for a head, the sound comes after the living check, so a dead body makes none.
        if (audio) audio->play(kBloodSound);
        if (auto* controler = parent->getComponent<BodyControler>()) controler->setBodyToDynamic();
        figure->Die({0.f, 0.f}, EnumState::DieType::COLLIDER);
        showBlood();
        figure->spawmBlood(at);
    }
}

void Blade::showBlood() {
    // Without a blood picture the blade keeps the one it has.
    if (bladeBlood.empty()) return;
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setSprite(bladeBlood);
}

void Blade::describe(engine::TypeBuilder<Blade>& t) { t.field("bladeBlood", &Blade::bladeBlood); }

}  // namespace game
