/*
 * Start records the lamp's colour, and each update compares the current colour with it to decide
 * the next one. Black acts as the off signal: whoever paints the lamp black ends the blinking,
 * with no call to this component.
 */
#include "game/gadgets/LightAlert.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// Colours compare as the editor's do: equal to within a rounding error per channel.
bool same(engine::Color a, engine::Color b) {
    constexpr float kTolerance = 1e-5f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance && std::fabs(a.a - b.a) < kTolerance;
}

}  // namespace

void LightAlert::onStart() {
    lightAlert.reset(gameObject().getComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* lamp = lightAlert.get();
    if (!lamp) {
        isActive = false;
        return;
    }
    colorDefault = lamp->color;
    // Black is the off signal, so a lamp that starts black is switched off here.
    if (same(colorDefault, engine::Color::black())) isActive = false;
}

void LightAlert::update() {
    if (!isActive) return;
    engine::SpriteRenderer* lamp = lightAlert.get();
    if (!lamp) return;
    if (same(lamp->color, engine::Color::black())) {
        isActive = false;  // a machine switched it off
        return;
    }
    const float now = runtime().time().timeSinceLevelLoad;
    if (now < static_cast<float>(time)) return;
    // The next change falls on the next whole second: at 3.2 it is set to 4. A long frame from 3.2
    // to 6.5 gives one change, not three, and sets 7.
    time = static_cast<int>(std::floor(now)) + 1;
    // A colour that is neither of the two is left alone.
    if (same(lamp->color, colorDefault)) lamp->color = colorHide;
    else if (same(lamp->color, colorHide)) lamp->color = colorDefault;
}

void LightAlert::describe(engine::TypeBuilder<LightAlert>& t) {
    t.field("isActive", &LightAlert::isActive).field("colorHide", &LightAlert::colorHide).field("time", &LightAlert::time);
}

}  // namespace game
