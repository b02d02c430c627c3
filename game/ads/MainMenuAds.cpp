/*
 * Fills a fixed row of menu slots from the app list once that list is loaded. update polls about
 * once a second until LoadAppsToUI finds a non-empty list, sets loaded and gives the slots an app
 * or a bonus; after that, onEnable only restarts the animations and icons of app slots. Taps come
 * back through onItemClick, which branches on the type its click listener passes. The delayed
 * steps run as routines that keep handles rather than pointers and look the objects up again after
 * a wait, because a slot may be gone by then.
 */
#include "game/ads/MainMenuAds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Storage.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdSlotParts.h"
#include "game/ads/LoadListAds.h"
#include "game/ads/appaditem.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/ui/Toast.h"
#include "game/ui/TouchEffects.h"

namespace game {
namespace {

void setPicture(engine::GameObject* imageObject, const engine::SpriteRef& sprite) {
    auto* raw = imageObject ? imageObject->getComponent<engine::UiRawImage>() : nullptr;
    if (!raw) return;
    raw->setImage(sprite.empty() ? nullptr : engine::SpriteLibrary::get(sprite.name));
    raw->color = engine::Color::white();
}

}  // namespace

// Looks in order at the reference already held, the object carrying the menu's MapManager, and
// then the whole scene. A hit is stored in AppCenter, which onEnable reads directly, without
// searching.
LoadListAds* MainMenuAds::findAppCenter() {
    if (LoadListAds* set = AppCenter.get()) return set;
    if (MainMenu* menu = MainMenu::instane())
        if (MapManager* catalogue = menu->mapManager.get())
            AppCenter.reset(catalogue->gameObject().getComponent<LoadListAds>());
    if (!AppCenter) AppCenter.reset(runtime().findObjectOfType<LoadListAds>(true));
    return AppCenter.get();
}

void MainMenuAds::onStart() {
    // Without a store there is no first start to remember (template checks, tools).
    if (!listBous.empty() && engine::Storage::current()) {
        auto firstStart = StoredKeys::firstStartAds();
        if (firstStart.get() == 0) {
            // Stored before any slot is filled, so later starts read 1 and take the normal mix.
            firstStart.set(1);
            isFullBonus = true;
        }
    }
    findAppCenter();
}

void MainMenuAds::update() {
    if (loaded) return;
    const float sceneTime = runtime().time().timeSinceLevelLoad;
    if (sceneTime < static_cast<float>(time)) return;
    // The next whole second of scene time: a look at 3.4 s sets 4, and a slow frame at 6.2 s sets
    // 7, without catching up on the seconds between.
    time = static_cast<int>(std::floor(sceneTime)) + 1;
    if (LoadListAds* center = findAppCenter(); center && center->isListLoaded()) LoadAppsToUI();
}

void MainMenuAds::LoadAppsToUI() {
    LoadListAds* center = findAppCenter();
    AppData* data = center ? center->Appdata() : nullptr;
    if (!data || data->listApp.empty()) return;  // tried again a second later
    loaded = true;
    const int slots = static_cast<int>(listApp.size());
    // -1 matches no slot, which also keeps listBous from being indexed while it is empty.
    int chosen = listBous.empty() ? -1 : engine::Random::range(0, slots);
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* slot = runtime().get(listApp[static_cast<size_t>(i)]);
        // A chosen slot k stays a bonus only if the k + 1 draws up to it all give 1. With four
        // slots and even draws that is 1/4 of (1/2 + 1/4 + 1/8 + 1/16), so about 23 fills in 100
        // show a bonus.
        if (isFullBonus) chosen = i;
        else if (engine::Random::range(0, 2) == 0) chosen = -1;  // and for every later slot
        if (!slot) continue;
        engine::GameObject* image = AdSlotParts::childNamed(*slot, "Image");
        engine::GameObject* text = AdSlotParts::childNamed(*slot, "Text");
        if (i == chosen) {
            const Bonus& bonus = listBous[static_cast<size_t>(engine::Random::range(0, static_cast<int>(listBous.size())))];
            // MaxBonus itself never comes up: 5 and 10 give 5 to 9.
            const int amount = engine::Random::range(bonus.MinBonus, bonus.MaxBonus);
            const engine::ObjectHandle imageHandle = image ? image->handle() : engine::ObjectHandle{};
            if (image) {
                image->setActive(true);
                startRoutine(addBonus(slot->handle(), imageHandle, bonus.img));
            }
            // Old listeners go first, so that one tap runs one action.
            AdSlotParts::clearClicks(*slot);
            if (auto* button = slot->getComponent<engine::UiButton>()) {
                // The listener can outlive this component; through the Ref a late tap then does
                // nothing. It also holds a copy of the name, since the bonus reference ends with
                // this pass.
                engine::Ref<MainMenuAds> self(this);
                const engine::ObjectHandle item = slot->handle();
                const std::string name = bonus.name;
                button->addClickListener([self, item, imageHandle, name, amount] {
                    if (MainMenuAds* strip = self.get())
                        strip->onItemClick(item, std::nullopt, imageHandle, strip->TYPE_BONUS, name, amount);
                });
            }
            if (text) {
                // Hidden until addBonus shows it, 1.5 s after the fill.
                text->setActive(false);
                if (auto* label = text->getComponent<engine::UiText>())
                    label->setText("X" + std::to_string(amount) + " " + bonus.name);
            }
            // The app with this index is passed over, not moved along: a bonus in slot 2 leaves
            // slots 0, 1 and 3 with apps 0, 1 and 3.
            continue;
        }
        if (i >= static_cast<int>(data->listApp.size())) break;  // the rest stay as the scene has them
        const App app = data->listApp[static_cast<size_t>(i)];
        slot->setActive(true);
        if (auto* item = slot->getComponent<appaditem>()) item->setApp(app);
        const engine::ObjectHandle imageHandle = image ? image->handle() : engine::ObjectHandle{};
        if (image) {
            image->setActive(true);
            startRoutine(AdSlotParts::downloadIcon(runtime(), slot->handle(), imageHandle, app.icon, isShowAppName));
        }
        AdSlotParts::clearClicks(*slot);
        if (auto* button = slot->getComponent<engine::UiButton>()) {
            engine::Ref<MainMenuAds> self(this);
            const engine::ObjectHandle item = slot->handle();
            const std::string package = app.package;
            button->addClickListener([self, item, imageHandle, package] {
                if (MainMenuAds* strip = self.get())
                    strip->onItemClick(item, package, imageHandle, strip->TYPE_ADS, std::nullopt, 0);
            });
        }
        if (text) {
            text->setActive(false);
            if (auto* label = text->getComponent<engine::UiText>()) label->setText(app.name);
        }
    }
}

void MainMenuAds::onEnable() {
    LoadListAds* center = AppCenter.get();
    // On the first enable loaded is still false, so nothing is replayed before the fill.
    if (!loaded || !center || !center->isListLoaded()) return;
    for (engine::ObjectHandle handle : listApp) {
        engine::GameObject* slot = runtime().get(handle);
        auto* item = slot ? slot->getComponent<appaditem>() : nullptr;
        if (!item || !item->app || item->animDone) continue;
        AdSlotParts::playAnimation(slot);
        engine::GameObject* image = AdSlotParts::childNamed(*slot, "Image");
        if (image) {
            image->setActive(true);
            startRoutine(AdSlotParts::downloadIcon(runtime(), handle, image->handle(), item->app->icon, isShowAppName));
        }
        if (engine::GameObject* text = AdSlotParts::childNamed(*slot, "Text")) text->setActive(false);
    }
}

void MainMenuAds::onItemClick(engine::ObjectHandle item, std::optional<std::string> package,
                              engine::ObjectHandle anim, int type, std::optional<std::string> bonusName,
                              int bonusNumber) {
    AdSlotParts::playAnimation(runtime().get(anim));
    if (type == TYPE_BONUS) {
        if (engine::GameObject* slot = runtime().get(item)) {
            TouchEffects::TouchMagic(slot->transform().position());
            AdSlotParts::clearClicks(*slot);  // a bonus is taken once per fill
        }
        startRoutine(takeBonus(item, bonusName.value_or(""), bonusNumber));
        return;
    }
    startRoutine(AdSlotParts::openLater(package.value_or("")));
}

// Shows the picture after 0.5 s and the text 1 s later. img is taken by value so that the
// routine's frame keeps its own copy across the waits.
engine::Routine MainMenuAds::addBonus(engine::ObjectHandle item, engine::ObjectHandle image, engine::SpriteRef img) {
    co_await engine::WaitSeconds{0.5f};
    AdSlotParts::playAnimation(runtime().get(item));
    setPicture(runtime().get(image), img);
    co_await engine::WaitSeconds{1.f};
    if (engine::GameObject* slot = runtime().get(item))
        for (engine::GameObject* text : AdSlotParts::childrenNamed(*slot, "Text")) text->setActive(true);
}

// The toast and the taken picture come half a second after the tap. By then onItemClick has
// already removed the slot's listener, so a second tap in between does not start this again.
engine::Routine MainMenuAds::takeBonus(engine::ObjectHandle item, std::string bonusName, int bonusNumber) {
    co_await engine::WaitSeconds{0.5f};
    Toast::show(bonusName + " - " + std::to_string(bonusNumber), 2.f);
    if (engine::GameObject* slot = runtime().get(item))
        for (engine::GameObject* image : AdSlotParts::childrenNamed(*slot, "Image")) setPicture(image, taked);
}

void MainMenuAds::describe(engine::TypeBuilder<MainMenuAds>& t) {
    using M = MainMenuAds;
    t.field("listApp", &M::listApp)
        .field("listBous", &M::listBous)
        .field("taked", &M::taked)
        .field("isShowAppName", &M::isShowAppName)
        .field("AppCenter", &M::AppCenter);
}

}  // namespace game
