#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/ui/UiPointerListener.h"
#include "game/core/EnumState.h"

namespace game {

// A button's press: a click sound and a shrink to 90% while held, on real time so it
// answers in a paused dialog too.
class ButtonEffect : public engine::Component, public engine::UiPointerListener {
public:
    float scaleDefault = 1.f;
    float scaleTo = 1.f;
    EnumState::ButtonClickAudio clickAudio = EnumState::ButtonClickAudio::CLICK1;

    void onStart() override;
    void onPointerDown(const engine::UiPointerEvent& e) override;
    void onPointerUp(const engine::UiPointerEvent& e) override;

    static constexpr float kPressSeconds = 0.1f;
    static void describe(engine::TypeBuilder<ButtonEffect>& t) { t.field("clickAudio", &ButtonEffect::clickAudio); }
};

}  // namespace game
