#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EnumState.h"
#include "game/core/MyEvent.h"

namespace game {

// The weapon button of the level screen: shows the icon of the weapon in hand and opens the
// weapon dialog. The dialog's choice comes back over the event bus and goes on to the
// scene's weapon; "ResetGunSelect" turns the button back to the gun (with a shake when the
// weapon has just used its last grenade or rocket) without telling the weapon.
class GunSelect : public engine::Component {
public:
    static constexpr float kShakeSeconds = 1.f;

    using WeaponType = EnumState::WeaponType;

    engine::TemplateRef dialog;
    engine::ObjectHandle iconGun{};
    engine::ObjectHandle iconGrenade{};
    engine::ObjectHandle iconRocket{};

    // Opens the weapon dialog under "UICanvas".
    void ShowDIalog();
    void ResetGunSelect();
    void ResetGunSelect(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void SelectGun(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void SelectGrenade(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void SelectRocket(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void ChangeImage();

    WeaponType shown() const { return type_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<GunSelect>& t);

private:
    void select(WeaponType t);
    void show(engine::ObjectHandle icon, bool shown) const;

    WeaponType type_ = WeaponType::BULLET;
};

}  // namespace game
