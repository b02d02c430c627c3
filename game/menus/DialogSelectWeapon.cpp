/*
 * Offers the three weapons and turns a press on a row into a single event, then closes. The stock
 * counts are read once on creation, and the later checks use those copies. A row press, the close
 * button and the back key all end in closed(), whose flag lets "DialogClose" go out once and makes
 * later presses do nothing. Closing goes through the DialogConfirmControl on the same object when
 * there is one; without it the object is destroyed here.
 */
#include "game/menus/DialogSelectWeapon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EnumState.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/weapons/Weapon1.h"

namespace game {

using WeaponType = EnumState::WeaponType;

void DialogSelectWeapon::onCreate() {
    Const::DialogShowing = true;  // the weapon takes no input from now
    grenade_ = StoredKeys::grenades().get();
    rocket_ = StoredKeys::rockets().get();
    if (auto* t = numberGrenade.get()) t->setText(std::to_string(grenade_));
    if (auto* t = numberRocket.get()) t->setText(std::to_string(rocket_));
    const Weapon1* weapon = runtime().findObjectOfType<Weapon1>();
    // With no Weapon1 in the scene, -1 is passed as a type meant to match none of the rows.
    ChangeBG(weapon ? static_cast<int>(weapon->type) : -1);
    // The back key answers the dialog with "no" itself: it must close this dialog too.
    if (auto* control = gameObject().getComponent<DialogConfirmControl>()) {
        // The callback holds a Ref and tests it when it runs, so it does nothing once the Ref no
        // longer resolves to this dialog.
        engine::Ref<DialogSelectWeapon> self(this);
        control->setAction(nullptr, [self] {
            if (DialogSelectWeapon* d = self.get()) d->closed();
        });
    }
}

void DialogSelectWeapon::paint(engine::UiImage* row, bool selected) const {
    if (!row) return;
    row->setSprite(selected ? selectedRow : defaultRow);
    row->color = selected ? selectedRowColor : defaultRowColor;
}

// Repaints all three rows each time, so marking one also unmarks the row chosen before.
void DialogSelectWeapon::ChangeBG(int type) {
    paint(btnGun.get(), type == static_cast<int>(WeaponType::BULLET));
    paint(btnGrenade.get(), type == static_cast<int>(WeaponType::GRENADE));
    paint(btnRocket.get(), type == static_cast<int>(WeaponType::ROCKET));
}

void DialogSelectWeapon::SelectGun() {
    if (closed_) return;
    ChangeBG(static_cast<int>(WeaponType::BULLET));
    // The choice is raised before Close(), so listeners hear of the weapon ahead of "DialogClose".
    EventManager::TriggerEvent("SelectGun");
    Close();
}

void DialogSelectWeapon::SelectGrenade() {
    if (closed_ || grenade_ <= 0) return;  // none in stock: the press is refused silently
    ChangeBG(static_cast<int>(WeaponType::GRENADE));
    EventManager::TriggerEvent("SelectGrenade");
    Close();
}

void DialogSelectWeapon::SelectRocket() {
    if (closed_ || rocket_ <= 0) return;
    ChangeBG(static_cast<int>(WeaponType::ROCKET));
    EventManager::TriggerEvent("SelectRocket");
    Close();
}

void DialogSelectWeapon::Close() {
    if (closed_) return;
    if (auto* control = gameObject().getComponent<DialogConfirmControl>()) {
        control->onConfirmPostNo();  // its "no" callback reports the close
    } else {
        engine::Log::line("DialogSelectWeapon: no DialogConfirmControl; closing at once");
        runtime().destroy(gameObject());
    }
    // Runs after both branches. If the "no" callback has already come through, closed_ is set and
    // this call raises nothing.
    closed();
}

void DialogSelectWeapon::closed() {
    if (closed_) return;
    // Set before the event goes out, so a listener that calls Close() in reply returns at once.
    closed_ = true;
    EventManager::TriggerEvent("DialogClose");
}

void DialogSelectWeapon::describe(engine::TypeBuilder<DialogSelectWeapon>& t) {
    using D = DialogSelectWeapon;
    t.field("numberGrenade", &D::numberGrenade)
        .field("numberRocket", &D::numberRocket)
        .field("btnGun", &D::btnGun)
        .field("btnGrenade", &D::btnGrenade)
        .field("btnRocket", &D::btnRocket)
        .field("defaultRow", &D::defaultRow)
        .field("selectedRow", &D::selectedRow)
        .field("defaultRowColor", &D::defaultRowColor)
        .field("selectedRowColor", &D::selectedRowColor);
    t.op("SelectGun", &D::SelectGun)
        .op("SelectGrenade", &D::SelectGrenade)
        .op("SelectRocket", &D::SelectRocket)
        .op("Close", &D::Close)
        .op("ChangeBG", &D::ChangeBG);
}

}  // namespace game
