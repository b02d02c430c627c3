#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/RecordBuilder.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

class LoadListAds;

// The main menu's strip of the maker's other apps. Once a second it looks whether the
// app list is ready and then fills its slots once: each slot shows an app (icon, name,
// a tap opens its store page) or, now and then, a bonus (picture and "X<amount> <name>",
// a tap shows a toast once and marks the slot taken; nothing is credited). The first
// start with bonuses configured makes every slot a bonus.
class MainMenuAds : public engine::Component {
public:
    struct Bonus {
        std::string name;
        engine::SpriteRef img;
        int MinBonus = 0;
        int MaxBonus = 0;  // excluded

        static void describe(engine::RecordBuilder<Bonus>& r) {
            r.field("name", &Bonus::name)
                .field("img", &Bonus::img)
                .field("MinBonus", &Bonus::MinBonus)
                .field("MaxBonus", &Bonus::MaxBonus);
        }
    };

    std::vector<engine::ObjectHandle> listApp;  // the slots, in screen order
    std::vector<Bonus> listBous;
    engine::SpriteRef taked;
    int TYPE_BONUS = 1;
    int TYPE_ADS = 2;
    bool loaded = false;
    bool isShowAppName = true;
    bool isFullBonus = false;
    engine::Ref<LoadListAds> AppCenter;
    int time = 0;

    void LoadAppsToUI();
    void onItemClick(engine::ObjectHandle item, std::optional<std::string> package,
                     engine::ObjectHandle anim, int type, std::optional<std::string> bonusName, int bonusNumber);

    void onStart() override;
    void onEnable() override;
    void update() override;

    static void describe(engine::TypeBuilder<MainMenuAds>& t);

private:
    engine::Routine addBonus(engine::ObjectHandle item, engine::ObjectHandle image, engine::SpriteRef img);
    engine::Routine takeBonus(engine::ObjectHandle item, std::string bonusName, int bonusNumber);
    LoadListAds* findAppCenter();
};

}  // namespace game
