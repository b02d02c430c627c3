/*
 * Counts kills while enabled: it listens for "EnemyKilled", filters by cause and writes the number
 * to a label.
 */
#include "game/gadgets/SkyCounter.h"

#include <string>

#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"

namespace game {

void SkyCounter::onEnable() {
    // The level manager shows the counter afresh with every run of the level.
    totalKill = 0;
    showCount();
    EventManager::StartListening("EnemyKilled", MyEvent::Listener::bind(*this, &SkyCounter::EnemyKilled));
}

void SkyCounter::onDisable() {
    // Bound from the same object and method as in onEnable, to name the listener registered there.
    EventManager::StopListening("EnemyKilled", MyEvent::Listener::bind(*this, &SkyCounter::EnemyKilled));
}

void SkyCounter::EnemyKilled(engine::GameObject*, const EventParam& param, const EventParam&) {
    // An event without a cause becomes an empty text, matches none of the three and is not
    // counted.
    const std::string cause = param.value_or("");
    if (cause != "HEADSHOT" && cause != "BULLET" && cause != "BOMB") return;
    ++totalKill;
    showCount();
}

void SkyCounter::showCount() {
    if (engine::UiText* label = text.get()) label->setText(std::to_string(totalKill));
}

void SkyCounter::describe(engine::TypeBuilder<SkyCounter>& t) {
    t.field("text", &SkyCounter::text).field("totalKill", &SkyCounter::totalKill);
}

}  // namespace game
