/*
 * Keeps the weapon button's icon in step with type_ and hands a choice on to the scene's weapon.
 * While enabled it listens for four events. The three Select handlers meet in select(), which
 * stores the type, switches the icons and then tells Weapon1; the reset path stops at the button.
 */
#include "game/menus/GunSelect.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/ShakeTween.h"
#include "game/core/EventManager.h"
#include "game/weapons/Weapon1.h"

namespace game {

using Listener = MyEvent::Listener;

void GunSelect::onEnable() {
    EventManager::StartListening("ResetGunSelect",
                                 Listener::bind<GunSelect>(*this, &GunSelect::ResetGunSelect));
    EventManager::StartListening("SelectGun", Listener::bind(*this, &GunSelect::SelectGun));
    EventManager::StartListening("SelectGrenade", Listener::bind(*this, &GunSelect::SelectGrenade));
    EventManager::StartListening("SelectRocket", Listener::bind(*this, &GunSelect::SelectRocket));
}

void GunSelect::onDisable() {
    // Names and methods mirror onEnable(). A listener added there needs its counterpart here, or
    // it stays registered after the button is disabled.
    EventManager::StopListening("ResetGunSelect", Listener::bind<GunSelect>(*this, &GunSelect::ResetGunSelect));
    EventManager::StopListening("SelectGun", Listener::bind(*this, &GunSelect::SelectGun));
    EventManager::StopListening("SelectGrenade", Listener::bind(*this, &GunSelect::SelectGrenade));
    EventManager::StopListening("SelectRocket", Listener::bind(*this, &GunSelect::SelectRocket));
}

void GunSelect::ShowDIalog() {
    engine::GameObject* canvas = runtime().find("UICanvas");
    // dialog.def is dereferenced below, so an unset template has to stop here, just like a missing
    // canvas.
    if (!canvas || !dialog.valid()) {
        engine::Log::line("GunSelect: no UICanvas or no weapon dialog");
        return;
    }
    engine::Instantiator::instantiate(runtime(), *dialog.def, canvas);
}

// Passes empty parameters, which do not compare equal to "effect", so this form resets the icon
// without a shake.
void GunSelect::ResetGunSelect() { ResetGunSelect(nullptr, std::nullopt, std::nullopt); }

void GunSelect::ResetGunSelect(engine::GameObject*, const EventParam& param, const EventParam&) {
    type_ = WeaponType::BULLET;
    ChangeImage();
    if (param == "effect") {
        // The last grenade or rocket is gone: the button shows the gun with a shake.
        engine::ShakeOptions shake;
        shake.strength = {1.f, 1.f, 1.f};
        shake.vibrato = 10.f;
        shake.randomness = 90.f;
        shake.fadeOut = true;
        // A shake still running ends at rest first, so the new one rests at the true size.
        engine::ObjectTweens tweens(gameObject());
        tweens.killAll(true);
        tweens.shakeScale(kShakeSeconds, shake);
    }
}

void GunSelect::select(WeaponType t) {
    type_ = t;
    ChangeImage();
    // The weapon is looked up at each choice rather than kept, so whichever one is in the scene
    // now gets the type. With none, only the button changes.
    if (Weapon1* weapon = runtime().findObjectOfType<Weapon1>()) weapon->setWeaponType(t);
}

void GunSelect::SelectGun(engine::GameObject*, const EventParam&, const EventParam&) { select(WeaponType::BULLET); }
void GunSelect::SelectGrenade(engine::GameObject*, const EventParam&, const EventParam&) { select(WeaponType::GRENADE); }
void GunSelect::SelectRocket(engine::GameObject*, const EventParam&, const EventParam&) { select(WeaponType::ROCKET); }

// An icon handle that does not resolve is skipped, so the other icons still switch.
void GunSelect::show(engine::ObjectHandle icon, bool shown) const {
    if (engine::GameObject* o = runtime().get(icon)) o->setActive(shown);
}

// Sets all three icons from type_, so the previous one needs no record: with GRENADE, the grenade
// icon goes on and the gun and rocket icons go off.
void GunSelect::ChangeImage() {
    show(iconGun, type_ == WeaponType::BULLET);
    show(iconGrenade, type_ == WeaponType::GRENADE);
    show(iconRocket, type_ == WeaponType::ROCKET);
}

void GunSelect::describe(engine::TypeBuilder<GunSelect>& t) {
    t.field("dialog", &GunSelect::dialog)
        .field("iconGun", &GunSelect::iconGun)
        .field("iconGrenade", &GunSelect::iconGrenade)
        .field("iconRocket", &GunSelect::iconRocket);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.op("ShowDIalog", &GunSelect::ShowDIalog)
        .op("ResetGunSelect", static_cast<void (GunSelect::*)()>(&GunSelect::ResetGunSelect))
        .op("ChangeImage", &GunSelect::ChangeImage);
}

}  // namespace game
