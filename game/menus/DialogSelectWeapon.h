#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The weapon dialog: three rows (gun, grenade, rocket) with the grenade and rocket stock,
// the row of the weapon in hand marked. While it is up, and for 0.5 s after it closes (the
// main menu's part), the weapon takes no input. A grenade or rocket with no stock cannot
// be chosen; the gun always can. The choice goes out as "SelectGun", "SelectGrenade" or
// "SelectRocket"; closing, by a row, by its close button or by the back key, raises
// "DialogClose" once.
class DialogSelectWeapon : public engine::Component {
public:
    engine::Ref<engine::UiText> numberGrenade;
    engine::Ref<engine::UiText> numberRocket;
    engine::Ref<engine::UiImage> btnGun;
    engine::Ref<engine::UiImage> btnGrenade;
    engine::Ref<engine::UiImage> btnRocket;
    engine::SpriteRef defaultRow;
    engine::SpriteRef selectedRow;
    engine::Color defaultRowColor = engine::Color::white();
    engine::Color selectedRowColor = engine::Color::white();

    void SelectGun();
    void SelectGrenade();
    void SelectRocket();
    void Close();
    void ChangeBG(int type);

    int grenades() const { return grenade_; }
    int rockets() const { return rocket_; }

    void onCreate() override;

    static void describe(engine::TypeBuilder<DialogSelectWeapon>& t);

private:
    void paint(engine::UiImage* row, bool selected) const;
    void closed();

    int grenade_ = 0;
    int rocket_ = 0;
    bool closed_ = false;
};

}  // namespace game
