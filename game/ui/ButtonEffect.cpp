/*
 * Shrinks a button to nine tenths while it is pressed, with a click sound, and restores it on
 * release; onStart records the size to return to.
 */
#include "game/ui/ButtonEffect.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"

namespace game {

void ButtonEffect::onStart() {
    scaleDefault = transform().localScale().x;
    scaleTo = scaleDefault * 0.9f;
}

void ButtonEffect::onPointerDown(const engine::UiPointerEvent&) {
    if (auto* audio = runtime().system<engine::AudioManager>())
        audio->play(clickAudio == EnumState::ButtonClickAudio::CLICK2 ? "click2" : "click");
    // Unscaled time lets the press animate even while the game's time scale is zero.
    engine::ObjectTweens(gameObject()).scale(scaleTo, kPressSeconds).setUnscaled();
}

void ButtonEffect::onPointerUp(const engine::UiPointerEvent&) {
    engine::ObjectTweens(gameObject()).scale(scaleDefault, kPressSeconds).setUnscaled();
}

}  // namespace game
