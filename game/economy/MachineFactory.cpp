/*
 * Runs a machine from a stored end moment and derives the display from it. ItemSheepFarm::add
 * calls add, which stores an end and draws the product, or halves the time left when both slots
 * work. update counts travelTime_Second_ down, and once it is below 0 finish puts up the product
 * and the collect button. collect then opens the product and ResetMachine returns the machine and
 * its slots to idle. timetarget_ and travelTime_Second_ are working copies of the stored moment
 * and have to change together with it.
 */
#include "game/economy/MachineFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/economy/BoxMachine.h"
#include "game/economy/ItemSheepFarm.h"
#include "game/economy/ProductFactory.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/ResultBookkeeping.h"
#include "game/ui/DialogConfirm.h"

namespace game {

namespace {
// This is stored text, not a null pointer. With another word here, machines already stored as idle
// would be taken for runs with an unreadable end, which secondsUntil treats as ending now.
constexpr const char* kIdle = "null";
}  // namespace

engine::DateTime MachineFactory::now() {
    if (MainMenu* menu = MainMenu::instane())
        if (MapManager* maps = menu->mapManager.get()) return maps->currentdate;
    // The flag lives as long as the process and is shared by all machines, so the message is
    // logged once and not at every call.
    static bool reported = false;
    if (!reported) {
        engine::Log::line("factory: no catalogue clock, counting from the zero date-time");
        reported = true;
    }
    return engine::DateTime::zero();
}

std::string MachineFactory::timeLeftText(double seconds) {
    const engine::DateTime::Span span = engine::DateTime::Span::fromSeconds(seconds);
    // From a whole hour up: a minutes-and-seconds text would read "0m 0s" with an hour left.
    if (seconds >= 3600.0) return std::to_string(span.hours()) + "h " + std::to_string(span.minutes()) + "m";
    return std::to_string(span.minutes()) + "m " + std::to_string(span.seconds()) + "s";
}

// --- Lifecycle -------------------------------------------------------------------------

void MachineFactory::onCreate() {
    level_ = StoredKeys::machineLevel(id).get();
    // The size is made signed before 1 is taken off, so an empty Levers gives -1 and then 0, and
    // the clamp below keeps a valid range. With three levels top is 2, and a stored 5 is shown as
    // 2.
    const int top = std::max(0, static_cast<int>(Levers.size()) - 1);
    if (level_ < 0 || level_ > top) {
        // A stored level this machine does not have: show the nearest one, store nothing.
        engine::Log::line("factory: machine " + std::to_string(id) + " stored level " + std::to_string(level_) +
                          " outside 0.." + std::to_string(top));
        level_ = std::clamp(level_, 0, top);
    }
}

void MachineFactory::onEnable() {
    // finish does nothing while this button is shown. Hiding it here lets a run that is already
    // over build its product again when the page is reopened.
    setShown(btnCollect, false);
    EventManager::StartListening("UpdateTime", MyEvent::Listener::bind(*this, &MachineFactory::UpdateTime));
    loadTimeTarget();
    if (timetarget_ == kIdle) {
        setShown(btnTime, false);
        return;
    }
    // Time spent with the page closed counts, since the difference is taken from the clock: an end
    // at 14:00 seen at 13:20 leaves 2400 seconds. A negative result hides the time, and update
    // goes on to finish.
    travelTime_Second_ = secondsUntil(timetarget_);
    setShown(btnTime, travelTime_Second_ >= 0.0);
}

void MachineFactory::onDisable() {
    // The listener is bound to the same object and method as in onEnable, so that it names the
    // registration made there.
    EventManager::StopListening("UpdateTime", MyEvent::Listener::bind(*this, &MachineFactory::UpdateTime));
}

void MachineFactory::onStart() {
    setupBtnUpgrade();
    setShown(btnTime, true);  // the next frame hides it again when idle
}

void MachineFactory::loadTimeTarget() { timetarget_ = StoredKeys::machineTimeTarget(id).get(); }

double MachineFactory::secondsUntil(const std::string& endText) const {
    const engine::DateTime present = now();
    // An end moment that does not read back ends now, so the workers paid for still produce.
    const engine::DateTime end =
        engine::DateTime::parseGeneralOr(endText, present, StoredKeys::machineTimeTarget(id).key());
    // An unreadable end gives 0, not a negative number, so update makes one more tick to -1 before
    // finish is called.
    return (end - present).totalSeconds();
}

void MachineFactory::UpdateTime(engine::GameObject*, const EventParam& param, const EventParam&) {
    if (param != "loaded") return;
    loadTimeTarget();
    if (timetarget_ == kIdle) {
        setShown(btnTime, false);
        return;
    }
    // Takes the time left from the clock again, replacing what update has counted down by itself.
    travelTime_Second_ = secondsUntil(timetarget_);
}

// --- Every frame -----------------------------------------------------------------------

void MachineFactory::update() {
    // Idle is tested before the time left, because an idle machine holds -1 and would otherwise
    // run into finish.
    if (timetarget_ == kIdle) {
        setShown(btnTime, false);
        return;
    }
    if (travelTime_Second_ < 0.0) {
        finish();
        return;
    }
    const float sceneTime = runtime().time().timeSinceLevelLoad;
    if (sceneTime < static_cast<float>(time_)) return;
    // Sets the next tick to the following whole second: at scene time 7.4 time_ becomes 8, and the
    // frames before 8 return above.
    time_ = static_cast<int>(std::floor(sceneTime)) + 1;
    setShown(screen, true);
    setBoxes(true);
    travelTime_Second_ -= 1.0;
    // The tick that goes below 0 shows nothing: the product replaces the time next frame.
    if (travelTime_Second_ >= 0.0)
        if (engine::UiText* text = btnTimeText.get()) text->setText(timeLeftText(travelTime_Second_));
}

void MachineFactory::finish() {
    // update calls this every frame once the time is below 0. The visible collect button marks the
    // work as done; without this test the product would be destroyed and created again each frame.
    if (shown(btnCollect)) return;
    setShown(screen, false);
    setBoxes(false);
    setShown(btnCollect, true);
    setShown(btnTime, false);
    // The end moment stays stored until ResetMachine, so a finished product that was not collected
    // is found again later.
    StoredKeys::machineProgress(id).set(false);
    if (ItemSheepFarm* slot = worker1.get()) slot->PauseHandRobot();
    if (ItemSheepFarm* slot = worker2.get()) slot->PauseHandRobot();

    if (engine::GameObject* old = runtime().get(ValiProduct_)) runtime().destroy(*old);
    ValiProduct_ = {};
    if (!ValiProductPrelad.valid()) return;
    engine::Instantiator::Placement at;
    at.position = transform().position();
    at.rotationZ = 0.f;
    engine::GameObject* shownProduct =
        engine::Instantiator::instantiate(runtime(), *ValiProductPrelad.def, &gameObject(), at);
    if (!shownProduct) return;
    ValiProduct_ = shownProduct->handle();
    if (auto* productView = shownProduct->getComponent<ProductFactory>()) productView->Show(id);
}

// --- Workers ---------------------------------------------------------------------------

void MachineFactory::add(int) {
    ItemSheepFarm* a = worker1.get();
    ItemSheepFarm* b = worker2.get();
    // The first worker finds the other slot empty and goes on to start a run. The second makes
    // both working, halves the time left and returns below, because a run is already stored.
    if (a && b && a->isWorking() && b->isWorking()) UpdateWorker2();

    loadTimeTarget();
    if (timetarget_ != kIdle) return;  // a run is going on

    StoredKeys::machineProgress(id).set(true);
    setBoxes(true);
    setShown(btnTime, true);
    setShown(screen, true);
    const engine::DateTime present = now();
    const engine::DateTime end = present.addSeconds(Const::isDebug ? kDebugRunSeconds : kRunSeconds);
    travelTime_Second_ = (end - present).totalSeconds();
    StoredKeys::machineTimeTarget(id).set(end.toGeneralText());
    timetarget_ = end.toGeneralText();
    // Drawn at the start of the run and stored, so reopening the page cannot change what the
    // machine is making.
    StoredKeys::product(id).set(engine::Random::range(0, Const::PRODUCT_TOTAL));
}

void MachineFactory::UpdateWorker2() {
    loadTimeTarget();
    if (timetarget_ == kIdle) return;
    const engine::DateTime present = now();
    const engine::DateTime stored =
        engine::DateTime::parseGeneralOr(timetarget_, present, StoredKeys::machineTimeTarget(id).key());
    // Moves the end forward by half of the time left. With 3000 seconds to go and an end at 14:00,
    // the new end is 13:35 and 1500 seconds remain.
    const engine::DateTime end = stored.addSeconds(-0.5 * travelTime_Second_);
    StoredKeys::machineTimeTarget(id).set(end.toGeneralText());
    loadTimeTarget();
    travelTime_Second_ = (end - present).totalSeconds();
}

// --- Upgrade ---------------------------------------------------------------------------

void MachineFactory::setupBtnUpgrade() {
    // Levels count from 0 in the code and from 1 on the label: level 0 reads "Lv.1".
    if (engine::UiText* label = LVtext.get()) label->setText("Lv." + std::to_string(level_ + 1));
    // With three levels, level 2 is the last: 2 + 1 reaches the size, and there is no next price
    // to show.
    if (level_ + 1 >= static_cast<int>(Levers.size())) {
        setShown(btnUpgrade, false);
        return;
    }
    setShown(btnUpgrade, true);
    engine::GameObject* button = runtime().get(btnUpgrade);
    if (!button) return;
    // The price belongs to the level being reached, so it is read from the entry after the current
    // one.
    const std::string price = std::to_string(Levers[static_cast<size_t>(level_ + 1)].UnlockCoin);
    for (size_t i = 0; i < button->childCount(); ++i)
        if (engine::GameObject* part = button->child(i); part && part->name() == "Text")
            if (auto* text = part->getComponent<engine::UiText>()) text->setText(price);
}

void MachineFactory::Upgrade() {
    // Keeps level_ + 1 inside Levers for the price below, whatever the button shows.
    if (level_ + 1 >= static_cast<int>(Levers.size())) return;
    const int money = StoredKeys::money().get();
    const int price = Levers[static_cast<size_t>(level_ + 1)].UnlockCoin;
    if (money < price) {
        DialogConfirm::showAlertCoin();
        return;
    }
    ResultBookkeeping group;
    StoredKeys::money().set(money - price);
    StoredKeys::machineLevel(id).set(level_ + 1);
    group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
    if (!group.commit()) return;  // nothing stored: nothing bought
    // Raised before the slots are refreshed, since Swamp asks getLevel() which worker to show.
    level_ += 1;

    if (MainMenu* menu = MainMenu::instane()) menu->showConffetiEffect();
    for (ItemSheepFarm* slot : {worker1.get(), worker2.get()})
        if (slot && slot->isWorking()) slot->Swamp();
    setupBtnUpgrade();
}

// --- Collecting ------------------------------------------------------------------------

engine::GameObject* MachineFactory::product() const { return runtime().get(ValiProduct_); }

void MachineFactory::collect() {
    // The product opens first, while its object still exists and before the run is cleared.
    if (engine::GameObject* shownProduct = product())
        if (auto* productView = shownProduct->getComponent<ProductFactory>()) productView->OpenProduct();
    ResetMachine();
    setShown(screen, false);
    setBoxes(false);
    // Looked up again through the handle, as opening and resetting have run since the pointer
    // above was fetched.
    if (engine::GameObject* shownProduct = product()) runtime().destroy(*shownProduct);
    ValiProduct_ = {};
}

void MachineFactory::ResetMachine() {
    // The slots' working keys and the end moment go into one group, so the store does not keep an
    // idle machine with busy workers.
    ResultBookkeeping group;
    if (ItemSheepFarm* slot = worker1.get()) slot->ResetSlot();
    if (ItemSheepFarm* slot = worker2.get()) slot->ResetSlot();
    StoredKeys::machineTimeTarget(id).set(kIdle);
    group.commit();
    travelTime_Second_ = -1.0;
    timetarget_ = kIdle;
    setShown(btnCollect, false);
    setShown(btnTime, false);
}

// --- Helpers ---------------------------------------------------------------------------

void MachineFactory::setShown(engine::ObjectHandle object, bool show) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(show);
}

bool MachineFactory::shown(engine::ObjectHandle object) const {
    // An object that cannot be found counts as not shown.
    engine::GameObject* o = runtime().get(object);
    return o && o->activeSelf();
}

void MachineFactory::setBoxes(bool play) const {
    // The member BoxMachine hides the class of the same name here, so the type needs its
    // namespace.
    if (game::BoxMachine* boxes = BoxMachine.get()) boxes->play = play;
}

// Level, end moment and countdown are not registered: onCreate and onEnable load them from the
// store.
void MachineFactory::describe(engine::TypeBuilder<MachineFactory>& t) {
    using M = MachineFactory;
    t.field("id", &M::id)
        .field("worker1", &M::worker1)
        .field("worker2", &M::worker2)
        .field("BoxMachine", &M::BoxMachine)
        .field("ValiProductPrelad", &M::ValiProductPrelad)
        .field("screen", &M::screen)
        .field("btnCollect", &M::btnCollect)
        .field("btnTime", &M::btnTime)
        .field("btnUpgrade", &M::btnUpgrade)
        .field("btnTimeText", &M::btnTimeText)
        .field("LVtext", &M::LVtext)
        .field("Levers", &M::Levers);
    t.op("Upgrade", &M::Upgrade)
        .op("collect", &M::collect)
        .op("add", &M::add)
        .op("setupBtnUpgrade", &M::setupBtnUpgrade)
        .op("UpdateWorker2", &M::UpdateWorker2)
        .op("ResetMachine", &M::ResetMachine);
}

}  // namespace game
