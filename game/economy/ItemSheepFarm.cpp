/*
 * Keeps one worker slot in step with its stored keys and with the machine it serves. onStart
 * rebuilds the display from the store, unlock and add each take money and change the slot's key in
 * one group, and ResetSlot empties the slot for the next run. A paid worker is passed on to
 * MachineFactory::add, which starts or shortens the run. In return the machine calls Swamp after
 * an upgrade, PauseHandRobot when the run ends and ResetSlot on collecting.
 */
#include "game/economy/ItemSheepFarm.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/economy/MachineFactory.h"
#include "game/results/ResultBookkeeping.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/TweenStepEvent.h"

namespace game {

void ItemSheepFarm::onStart() {
    // The value set on the component is the fallback for a slot with nothing stored, so locked
    // must still hold it when the key is formed.
    locked = StoredKeys::workerLock(workerID, locked).get();
    setShown(btnAdd, !locked);
    setShown(CoinPanel, false);
    working_ = StoredKeys::working(workerID).get();
    // A worker paid for earlier is still at work after a restart: the picture and the arm come
    // back without a new payment, and the price panel stays hidden.
    if (working_) {
        PlayHandRobot();
        Swamp();
        setShown(btnAdd, false);
        setShown(btnLock, false);
        return;
    }
    setShown(CoinPanel, true);
    setShown(btnAdd, !locked);
    setShown(btnLock, locked);
    showPrice(locked ? unlockPrice : Const::COIN_ORDER_WORKER);
}

void ItemSheepFarm::unlock() {
    if (!locked) return;  // opened once, paid once
    const int money = StoredKeys::money().get();
    // Having exactly the price is enough: 1000 coins against a price of 1000 pass and leave 0.
    if (money < unlockPrice) {
        DialogConfirm::showAlertCoin();
        return;
    }
    ResultBookkeeping group;
    StoredKeys::money().set(money - unlockPrice);
    StoredKeys::workerLock(workerID, locked).set(false);
    group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
    // locked and the buttons change only after the commit succeeds, so a failed one leaves the
    // slot closed in memory too.
    if (!group.commit()) return;
    locked = false;
    showPrice(Const::COIN_ORDER_WORKER);
    setShown(btnLock, false);
    setShown(btnAdd, true);
}

void ItemSheepFarm::add() {
    if (locked || working_) return;  // one worker per slot and run
    const int money = StoredKeys::money().get();
    if (money < Const::COIN_ORDER_WORKER) {
        DialogConfirm::showAlertCoin();
        return;
    }
    // The payment, the slot and the run it starts or shortens are stored together.
    ResultBookkeeping group;
    StoredKeys::money().set(money - Const::COIN_ORDER_WORKER);
    StoredKeys::working(workerID).set(true);
    group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
    // Set before the machine is told, because MachineFactory::add asks both slots isWorking() to
    // decide whether to halve the time. Set later, the second worker would not be counted.
    working_ = true;
    MachineFactory* machine = machineFactory.get();
    if (machine) machine->add(static_cast<int>(workerID));
    if (!group.commit()) {
        working_ = false;
        return;
    }
    PlayHandRobot();
    setShown(CoinPanel, false);
    setShown(btnAdd, false);
    Swamp();
}

// The old picture goes first, so every early return below leaves the place empty rather than
// showing the worker of another level.
void ItemSheepFarm::Swamp() {
    if (engine::GameObject* old = runtime().get(sheepImage_)) runtime().destroy(*old);
    sheepImage_ = {};
    MachineFactory* machine = machineFactory.get();
    engine::GameObject* place = runtime().get(SheepSpinePos);
    if (!machine || !place) return;
    const int level = machine->getLevel();
    // A machine without any levels still reports level 0, which this check stops before Levers is
    // indexed.
    if (level < 0 || level >= static_cast<int>(machine->Levers.size())) return;
    const engine::TemplateRef& picture = machine->Levers[static_cast<size_t>(level)].worker;
    if (!picture.valid()) {
        engine::Log::line(gameObject().path() + ": no worker picture for level " + std::to_string(level));
        return;
    }
    engine::GameObject* worker = engine::Instantiator::instantiate(runtime(), *picture.def, place);
    if (!worker) return;
    sheepImage_ = worker->handle();
    worker->transform().setLocalScale({kWorkerScale, kWorkerScale, kWorkerScale});
    // The picture slides from where its template puts it to its rest at local y -50, taking one
    // second.
    engine::ObjectTweens(*worker).localMove({0.f, kWorkerDrop, 0.f}, kWorkerSeconds).setEase(engine::Ease::OutExpo);
}

// Ends the worker's stay but keeps the lock state, so a slot once opened stays open and asks only
// the worker price next time. MachineFactory::ResetMachine calls this inside its own group, which
// ties this write to the clearing of the run.
void ItemSheepFarm::ResetSlot() {
    working_ = false;
    StoredKeys::working(workerID).set(false);
    if (engine::GameObject* old = runtime().get(sheepImage_)) runtime().destroy(*old);
    sheepImage_ = {};
    setShown(btnLock, locked);
    setShown(btnAdd, !locked);
    showPrice(locked ? unlockPrice : Const::COIN_ORDER_WORKER);
    setShown(CoinPanel, true);
    PauseHandRobot();
}

void ItemSheepFarm::PlayHandRobot() {
    engine::TweenAnimation* arm = handRobot.get();
    if (!arm) return;
    // Takes back the stop that PauseHandRobot asked for; otherwise the arm would still be due to
    // halt at the end of a step.
    if (auto* steps = arm->gameObject().getComponent<TweenStepEvent>()) steps->SetPause(false);
    // A page opened this frame is not laid out yet, and the animation takes its start from
    // where the arm stands when it first plays: place the arm first.
    if (auto* place = arm->gameObject().getComponent<engine::UiRect>()) place->refresh();
    arm->play();
}

void ItemSheepFarm::PauseHandRobot() {
    engine::TweenAnimation* arm = handRobot.get();
    if (!arm) return;
    // The arm stops at the end of the step it is in.
    if (auto* steps = arm->gameObject().getComponent<TweenStepEvent>()) steps->SetPause(true);
}

engine::GameObject* ItemSheepFarm::workerPicture() const { return runtime().get(sheepImage_); }

void ItemSheepFarm::showPrice(int price) const {
    if (engine::UiText* text = textCoinUnlock.get()) text->setText(std::to_string(price));
}

void ItemSheepFarm::setShown(engine::ObjectHandle object, bool show) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(show);
}

// sheepImage_ and working_ are left out because onStart restores them from the stored state.
void ItemSheepFarm::describe(engine::TypeBuilder<ItemSheepFarm>& t) {
    using S = ItemSheepFarm;
    t.field("workerID", &S::workerID)
        .field("locked", &S::locked)
        .field("unlockPrice", &S::unlockPrice)
        .field("machineFactory", &S::machineFactory)
        .field("SheepSpinePos", &S::SheepSpinePos)
        .field("btnAdd", &S::btnAdd)
        .field("btnLock", &S::btnLock)
        .field("CoinPanel", &S::CoinPanel)
        .field("textCoinUnlock", &S::textCoinUnlock)
        .field("handRobot", &S::handRobot);
    t.op("unlock", &S::unlock)
        .op("add", &S::add)
        .op("Swamp", &S::Swamp)
        .op("ResetSlot", &S::ResetSlot)
        .op("PlayHandRobot", &S::PlayHandRobot)
        .op("PauseHandRobot", &S::PauseHandRobot);
}

}  // namespace game
