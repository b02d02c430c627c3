/*
 * Turns a contact or a direct call into a single run of the derived machine's fire(). Contacts are
 * filtered by tag or name and then go through Play, so both routes share the isOn latch.
 */
#include "game/gadgets/MachineSwitch.h"

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void MachineSwitch::onStart() {
    if (!isOn) showOff();
}

void MachineSwitch::onContactBegin(const engine::Collision& collision) {
    const engine::GameObject* other = collision.other;
    if (!other) return;
    const std::string& tag = other->tag();
    // The name test finds "Ball" anywhere and minds the case: "RedBall2" passes, "ball" does not.
    if (tag == "enemy" || tag == "headshot" || tag == "terrain" || other->name().find("Ball") != std::string::npos)
        Play();
}

void MachineSwitch::Play() {
    if (!isOn) return;
    // Cleared before fire(), so a Play that comes back in while the machine runs returns at once.
    isOn = false;
    showOff();
    fire();
}

void MachineSwitch::showOff() {
    if (off.empty()) return;
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setSprite(off);
}

void MachineSwitch::playSound(const char* name) const {
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->play(name);
}

void MachineSwitch::blackOutLights(engine::GameObject* holder) {
    if (!holder) return;
    for (size_t i = 0; i < holder->childCount(); ++i) {
        engine::GameObject* c = holder->child(i);
        if (!c || c->name() != "Light") continue;
        // A light without a picture is skipped.
        if (auto* sprite = c->getComponent<engine::SpriteRenderer>()) sprite->color = engine::Color::black();
    }
}

}  // namespace game
