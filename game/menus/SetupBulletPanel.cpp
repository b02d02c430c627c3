/*
 * Keeps the display of remaining shots in step with the level, as a row of icons or as a number.
 * setupBulletPanel picks the mode in type_ and, for icons, starts a routine that empties the panel
 * and refills it over time. While the component is enabled, the "Shot" event reaches removeLast,
 * which reads type_ to decide what to update. Icons being removed are made inactive first, and
 * lastIcon relies on that to pass over them.
 */
#include "game/menus/SetupBulletPanel.h"

#include <vector>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"
#include "game/menus/BulletIMG.h"
#include "game/menus/BulletPanelNumber.h"
#include "game/weapons/CurrentLevel.h"

namespace game {

void SetupBulletPanel::onCreate() { Clear(); }

void SetupBulletPanel::onEnable() {
    // onDisable binds the same object and method again to take this listener off, so the two calls
    // must stay a matching pair.
    EventManager::StartListening("Shot", MyEvent::Listener::bind(*this, &SetupBulletPanel::removeLast));
}

void SetupBulletPanel::onDisable() {
    EventManager::StopListening("Shot", MyEvent::Listener::bind(*this, &SetupBulletPanel::removeLast));
}

void SetupBulletPanel::showPanel(bool shown) const {
    if (engine::GameObject* panel = runtime().get(bulletPanel)) panel->setActive(shown);
}

void SetupBulletPanel::setupBulletPanel(int NumberOfMoves, int NumberOfBest) {
    BulletPanelNumber* number = bulletPanelNumber.get();
    stopAllRoutines();  // two fillings never interleave
    if (NumberOfMoves > kMostIcons) {
        type_ = type_TEXT;
        if (number) number->Show();
        showPanel(false);
        if (number) number->setText(NumberOfMoves);
    } else {
        type_ = type_BULLET;
        if (number) number->Hide();
        showPanel(true);
        startRoutine(runSetup(NumberOfMoves, NumberOfBest));
    }
}

engine::Routine SetupBulletPanel::runSetup(int NumberOfMoves, int NumberOfBest) {
    Clear();
    // Counts down so that i is the number of shots left when this icon is the last one. With 5
    // moves and a best of 2, the icons for 5, 4 and 3 stay plain and those for 2 and 1 turn gold.
    for (int i = NumberOfMoves; i >= 1; --i) {
        // Looked up again on each pass, because the panel may have gone during the wait.
        engine::GameObject* panel = runtime().get(bulletPanel);
        if (!panel || !bulletIMGPrelad.valid()) co_return;
        engine::GameObject* icon = engine::Instantiator::instantiate(runtime(), *bulletIMGPrelad.def, panel);
        // The last icons stand for the shots that still earn the best result.
        if (icon && NumberOfBest > 0 && i <= NumberOfBest)
            if (auto* img = icon->getComponent<BulletIMG>()) img->changeGold();
        co_await engine::WaitSeconds{kIconInterval};
    }
}

engine::GameObject* SetupBulletPanel::lastIcon() const {
    engine::GameObject* panel = runtime().get(bulletPanel);
    if (!panel) return nullptr;
    // Icons on their way out are inactive: two shots in one frame take two icons.
    for (size_t i = panel->childCount(); i-- > 0;)
        if (engine::GameObject* icon = panel->child(i); icon && icon->activeSelf()) return icon;
    return nullptr;
}

void SetupBulletPanel::removeLast(engine::GameObject*, const EventParam&, const EventParam&) {
    if (type_ == type_TEXT) {
        BulletPanelNumber* number = bulletPanelNumber.get();
        if (number) number->Show();
        showPanel(false);
        stopAllRoutines();
        // The number is read from the level manager rather than counted down here, so it shows
        // whatever the manager holds when the event arrives.
        const LevelManager* level = CurrentLevel::manager();
        if (number && level) number->setText(level->NumberOfMoves);
        return;
    }
    if (engine::GameObject* icon = lastIcon()) {
        // Made inactive at once because destroy leaves the icon in place until the frame ends; a
        // second shot in that frame would otherwise pick it again.
        icon->setActive(false);
        runtime().destroy(*icon);
    }
}

void SetupBulletPanel::HidePanel() {
    // Ends a filling still under way, which would otherwise go on adding icons to the hidden
    // panel.
    stopAllRoutines();
    showPanel(false);
}

void SetupBulletPanel::Clear() {
    engine::GameObject* panel = runtime().get(bulletPanel);
    if (!panel) return;
    // Works on a list of handles, resolving each one just before use, so the loop does not depend
    // on the panel's child list while icons are being removed.
    std::vector<engine::ObjectHandle> icons = panel->childHandles();
    for (engine::ObjectHandle h : icons)
        if (engine::GameObject* icon = runtime().get(h)) {
            icon->setActive(false);
            runtime().destroy(*icon);
        }
}

void SetupBulletPanel::ClearImmediate() {
    engine::GameObject* panel = runtime().get(bulletPanel);
    if (!panel) return;
    std::vector<engine::ObjectHandle> icons = panel->childHandles();
    // destroyNow does not wait for the frame's end, so the icons need no deactivation first.
    for (engine::ObjectHandle h : icons)
        if (engine::GameObject* icon = runtime().get(h)) runtime().destroyNow(*icon);
}

void SetupBulletPanel::describe(engine::TypeBuilder<SetupBulletPanel>& t) {
    t.field("bulletPanel", &SetupBulletPanel::bulletPanel)
        .field("bulletIMGPrelad", &SetupBulletPanel::bulletIMGPrelad)
        .field("bulletPanelNumber", &SetupBulletPanel::bulletPanelNumber);
    t.op("HidePanel", &SetupBulletPanel::HidePanel)
        .op("Clear", &SetupBulletPanel::Clear)
        .op("ClearImmediate", &SetupBulletPanel::ClearImmediate);
}

}  // namespace game
