/*
 * Drives the blink from update: once the due time passes it sets the next one and starts runOpen,
 * which shuts the eyes, waits and opens them. idDie stops both, so neither paints over the dead
 * picture.
 */
#include "game/characters/Eye.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Eye::Die() {
    idDie = true;
    change(die);
}

void Eye::change(const engine::SpriteRef& value) {
    for (auto& eye : eyes)
        if (engine::SpriteRenderer* r = eye.get()) r->setSprite(value);
}

engine::Routine Eye::runOpen() {
    if (!idDie) change(close);
    co_await engine::WaitSeconds{kBlinkSeconds};
    // Checked again, since the figure may have died during the wait.
    if (!idDie) change(open);
}

void Eye::update() {
    if (idDie) return;
    float now = runtime().time().timeSinceLevelLoad;
    if (now < static_cast<float>(time)) return;
    // At 7.8 s a draw of 5 gives 12, well after this 0.3 s blink ends.
    time = static_cast<int>(now) + engine::Random::range(5, 15);
    startRoutine(runOpen());
}

void Eye::onDisable() {
    // A blink cut short (the figure hidden mid-blink) would leave the eyes shut.
    if (!idDie && !open.empty()) change(open);
}

void Eye::describe(engine::TypeBuilder<Eye>& t) {
    t.field("open", &Eye::open)
        .field("close", &Eye::close)
        .field("die", &Eye::die)
        .field("eyes", &Eye::eyes)
        .field("time", &Eye::time);
}

}  // namespace game
