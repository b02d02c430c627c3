/*
 * Keeps a label in step with the stored money: onStart writes the total at once, and each
 * "UpdateMoneyUI" event makes the label count to the new one. The event carries no amount; the
 * handler reads the stored money again, so the store must be written before the event is sent.
 */
#include "game/economy/MoneyZone.h"

#include "engine/core/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiText.h"
#include "game/core/AbbrevationUtility.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"

namespace game {

std::string MoneyZone::moneyText() {
    return AbbrevationUtility::AbbreviateNumber_10000K(static_cast<float>(StoredKeys::money().get()));
}

void MoneyZone::onEnable() {
    EventManager::StartListening("UpdateMoneyUI", MyEvent::Listener::bind(*this, &MoneyZone::UpdateMoneyUI));
}

void MoneyZone::onDisable() {
    // A fresh binding is built here, so the listener is found by its target and method, which must
    // match those given in onEnable.
    EventManager::StopListening("UpdateMoneyUI", MyEvent::Listener::bind(*this, &MoneyZone::UpdateMoneyUI));
}

void MoneyZone::onStart() {
    if (engine::UiText* t = txtMoney.get()) t->setText(moneyText());
}

void MoneyZone::UpdateMoneyUI(engine::GameObject*, const EventParam&, const EventParam&) {
    engine::UiText* t = txtMoney.get();
    if (!t) return;
    engine::ObjectTweens label(t->gameObject());
    label.killAll();  // a newer total replaces a count still running
    engine::TextOptions options;
    options.richText = true;
    options.scrambleDigits = true;
    label.text(moneyText(), kCountSeconds, options);
}

void MoneyZone::describe(engine::TypeBuilder<MoneyZone>& t) { t.field("txtMoney", &MoneyZone::txtMoney); }

}  // namespace game
