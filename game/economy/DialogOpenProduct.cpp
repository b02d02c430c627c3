/*
 * Lets the player open a finished factory product and take its reward. SetProductId() comes first;
 * onComplete() then rolls the amount once and shows it, and Collect() adds it to the store and
 * closes the dialog. CollectX2() asks for a rewarded video instead, whose outcome arrives as an
 * event: success doubles the amount and collects, failure brings the plain button back. product_
 * at -1 means there is nothing to take and makes these steps return early.
 */
#include "game/economy/DialogOpenProduct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/localization/LanguageManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/ResultBookkeeping.h"
#include "game/results/WiredCall.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/Toast.h"

namespace game {
namespace {

using LanguageID = LanguageManager::LanguageID;

// A missing translation becomes empty text, so a message is still put together.
std::string text(LanguageID id) { return LanguageManager::getText(id).value_or(""); }

// The rewarded video lives beside the catalogue (its RewandAd component); asked by name so
// the dialog needs nothing of it but its load operation.
bool requestRewardedVideo() {
    MainMenu* menu = MainMenu::instane();
    MapManager* maps = menu ? menu->mapManager.get() : nullptr;
    if (!maps) {
        engine::Log::line("product dialog: no catalogue to ask for a rewarded video");
        return false;
    }
    return WiredCall::call(maps->gameObject(), "RewandAd", "load");
}

}  // namespace

// Both ends rise with the machine's level. At level 2, money has the range 3 to 9, and a draw of 5
// pays 500. An unknown product gets the empty range 0 to 0, which onComplete() refuses.
DialogOpenProduct::Range DialogOpenProduct::amountRange(int product, int level) {
    switch (product) {
        case Const::PRODUCT_MONEY: return {level + 1, level + 7};  // times 100
        case Const::PRODUCT_GRENADE: return {level + 3, level + 7};
        case Const::PRODUCT_ROCKET: return {level + 2, level + 5};
        default: return {0, 0};
    }
}

// The amounts are kept apart per product; only the one for product_ is filled by the roll.
int DialogOpenProduct::rolledAmount() const {
    switch (product_) {
        case Const::PRODUCT_MONEY: return moneyAdd_;
        case Const::PRODUCT_GRENADE: return grenadeAdd_;
        case Const::PRODUCT_ROCKET: return rocketAdd_;
        default: return 0;
    }
}

void DialogOpenProduct::onEnable() {
    EventManager::StartListening("RewandSuccess", MyEvent::Listener::bind(*this, &DialogOpenProduct::RewandSuccess));
    EventManager::StartListening("RewandFail", MyEvent::Listener::bind(*this, &DialogOpenProduct::RewandFail));
}

// Must name the same events and handlers as onEnable(): a listener bound to another handler does
// not compare equal, and the old one would stay.
void DialogOpenProduct::onDisable() {
    EventManager::StopListening("RewandSuccess", MyEvent::Listener::bind(*this, &DialogOpenProduct::RewandSuccess));
    EventManager::StopListening("RewandFail", MyEvent::Listener::bind(*this, &DialogOpenProduct::RewandFail));
}

void DialogOpenProduct::SetProductId(int id, int p) {
    machineId_ = id;
    product_ = p;
}

void DialogOpenProduct::onComplete() {
    // Reached both from the template and from Collect(). Without rolled_, the second call would
    // draw again and change an amount the player has already seen.
    if (product_ == -1 || rolled_) return;
    const Range range = amountRange(product_, StoredKeys::machineLevel(machineId_).get());
    // Leaves before rolled_ is set and before the slot is marked as taken.
    if (range.last <= range.first) {
        engine::Log::line("product dialog: no such product " + std::to_string(product_));
        return;
    }
    const int draw = engine::Random::range(range.first, range.last);
    rolled_ = true;
    switch (product_) {
        case Const::PRODUCT_MONEY:
            moneyAdd_ = 100 * draw;
            reveal(txtMoney, moneyAdd_);
            break;
        case Const::PRODUCT_GRENADE:
            grenadeAdd_ = draw;
            reveal(txtGrenade, grenadeAdd_);
            break;
        // Only the rocket arrives here, since other numbers were turned away by the range check.
        default:
            rocketAdd_ = draw;
            reveal(txtRocket, rocketAdd_);
            break;
    }
    // Taken from now on, whatever the player does next.
    StoredKeys::product(machineId_).set(-1);
}

// A label that is missing is skipped; the amount is already kept by then and can still be
// collected.
void DialogOpenProduct::reveal(engine::ObjectHandle label, int amount) const {
    engine::GameObject* o = runtime().get(label);
    if (!o) return;
    o->setActive(true);
    if (auto* t = o->getComponent<engine::UiText>()) t->setText(std::to_string(amount));
    engine::ObjectTweens(*o).localMoveY(0.f, kRevealSeconds).setEase(engine::Ease::OutExpo);
    engine::ObjectTweens(*o)
        .scaleFrom({kRevealFromScale, kRevealFromScale, kRevealFromScale}, kRevealSeconds)
        .setEase(engine::Ease::OutExpo);
}

void DialogOpenProduct::Collect() {
    if (product_ == -1 || machineId_ == -1) return;
    if (product_ < 0 || product_ >= Const::PRODUCT_TOTAL) return;
    onComplete();  // a press before the opening animation ended still gets its roll
    const std::string added = text(LanguageID::Added);
    // After a successful video X2_ is 2, so a roll of 500 adds 1000. The label keeps showing the
    // single amount.
    const int amount = rolledAmount() * X2_;
    const int kind = product_;
    MainMenu* menu = MainMenu::instane();

    ResultBookkeeping group;
    std::string message;
    if (kind == Const::PRODUCT_MONEY) {
        StoredKeys::money().add(amount);
        message = std::to_string(amount) + " " + text(LanguageID::Money) + " " + added;
        // Handed to the group to run after the commit, not fired while the new sum is still being
        // written.
        group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
    } else if (kind == Const::PRODUCT_GRENADE) {
        StoredKeys::grenades().add(amount);
        message = std::to_string(amount) + " " + text(LanguageID::Grenade) + " " + added;
    } else {
        StoredKeys::rockets().add(amount);
        message = std::to_string(amount) + " " + text(LanguageID::Rocket) + " " + added;
    }
    // onComplete() wrote the same -1 at the roll; here it goes in with the reward.
    StoredKeys::product(machineId_).set(-1);
    // On failure product_ and the roll stay as they are, so another Collect() works with the same
    // amount and the dialog remains open.
    if (!group.commit()) return;
    // Collected once: a second press, or a late advert outcome, finds nothing to add.
    product_ = -1;
    waitingForVideo_ = false;

    if (menu) {
        if (kind == Const::PRODUCT_MONEY) menu->showCashEffect();
        else menu->showConffetiEffect();
    }
    Toast::show(message, kToastSeconds);
    Close();
}

void DialogOpenProduct::CollectX2() {
    if (product_ == -1 || waitingForVideo_) return;
    if (engine::UiText* caption = txcCollectX2.get()) caption->setText(text(LanguageID::Loading));
    // Set before the request: both outcome handlers ignore events while it is false, so an answer
    // arriving during the call would be lost.
    waitingForVideo_ = true;
    // A request that could not start takes the same path as a failed video, so the caption does
    // not stay on the loading text.
    if (!requestRewardedVideo()) RewandFail(nullptr, std::string("Fail to load ads"), std::nullopt);
}

void DialogOpenProduct::RewandSuccess(engine::GameObject*, const EventParam&, const EventParam&) {
    // The event goes to every listener, so a video this dialog did not ask for must not double its
    // reward.
    if (!waitingForVideo_ || product_ == -1) return;
    X2_ = 2;
    Collect();
}

void DialogOpenProduct::RewandFail(engine::GameObject*, const EventParam&, const EventParam&) {
    if (!waitingForVideo_ || product_ == -1) return;
    // Cleared so that CollectX2() can be pressed for another try.
    waitingForVideo_ = false;
    setShown(btnCollect, true);
    if (engine::UiText* caption = txcCollectX2.get()) caption->setText(text(LanguageID::LoadFail));
}

void DialogOpenProduct::Close() {
    // With a DialogConfirmControl on the object, closing counts as its "no" answer; otherwise the
    // object is destroyed here.
    if (auto* control = gameObject().getComponent<DialogConfirmControl>()) control->onConfirmPostNo();
    else runtime().destroy(gameObject());
}

void DialogOpenProduct::setShown(engine::ObjectHandle object, bool show) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(show);
}

void DialogOpenProduct::describe(engine::TypeBuilder<DialogOpenProduct>& t) {
    using D = DialogOpenProduct;
    t.field("txtMoney", &D::txtMoney)
        .field("txtGrenade", &D::txtGrenade)
        .field("txtRocket", &D::txtRocket)
        .field("btnCollect", &D::btnCollect)
        .field("btnCollectX2", &D::btnCollectX2)
        .field("txcCollectX2", &D::txcCollectX2);
    // Templates call these by name. onComplete has to be wired to the end of the opening
    // animation, or the amount appears only once Collect() is pressed.
    t.op("onComplete", &D::onComplete)
        .op("Collect", &D::Collect)
        .op("CollectX2", &D::CollectX2)
        .op("Close", &D::Close);
}

}  // namespace game
