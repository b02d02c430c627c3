#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/characters/Charactor.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponentTypes.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/ui/ShownMessages.h"
#include "tests/support/TempDir.h"

namespace economytest {

// The rewarded video as the catalogue's object carries it, on the local advert network:
// one shared video with one set of notices; loaded shows it, and the outcomes go out on the
// bus. Used only when the game registers no RewandAd of its own.
class StandInRewandAd : public engine::Component {
public:
    void load() {
        engine::LocalAdNetwork* network = engine::LocalAdNetwork::current();
        if (!network) return;
        if (video_ == 0) {
            engine::AdNotices notices;
            notices.loaded = [this] { engine::LocalAdNetwork::current()->show(video_); };
            notices.failedToLoad = [](const std::string&) {
                game::EventManager::TriggerEvent("RewandFail", nullptr, std::string("Fail to load ads"));
            };
            notices.rewarded = [] { game::EventManager::TriggerEvent("RewandSuccess", nullptr, std::string()); };
            notices.closed = [] { game::EventManager::TriggerEvent("RewandFail", nullptr, std::string()); };
            video_ = network->create(engine::AdFormat::RewardedVideo, "test-rewarded", notices);
        }
        if (network->isLoaded(video_)) return;
        network->load(video_);
    }
    engine::LocalAdNetwork::AdId video() const { return video_; }
    static void describe(engine::TypeBuilder<StandInRewandAd>& t) { t.op("load", &StandInRewandAd::load); }

private:
    engine::LocalAdNetwork::AdId video_ = 0;
};

// The main scene as the economy meets it: a camera, the "UICanvas" (dialogs) above the
// "Canvas" (pages), the event bus, the main menu with its catalogue (and the rewarded video
// beside it), the shipped character list, the advert network, the web client, the shipped
// templates and a real save store in a temporary folder. The catalogue's clock starts at
// kNow; tests move it as the internet clock would.
class EconomyScene : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 540;
    static constexpr int kFrameHeight = 960;

    virtual bool drawsFrames() const { return false; }

    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        game::ShownMessages::clear();
        engine::Random::seed(7);
        engine::Resources::useDefaultRoots();
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        if (!registry.find("RewandAd")) registry.add<StandInRewandAd>("RewandAd");
        engine::TemplateLibrary::setCurrent(&library);
        openStore();
        game::EventManager::setTriggerObserver(
            [this](std::string_view name, const game::EventParam& p, const game::EventParam&) {
                events.emplace_back(std::string(name) + (p ? ":" + *p : ""));
            });

        runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        runtime.addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
        adverts = &runtime.addSystem<engine::LocalAdNetwork>({engine::FramePhase::Tweens});
        adverts->initialize("test-app");
        adverts->settings().closeVideoWhenWatched = true;
        engine::UiSystem::install(runtime);
        if (drawsFrames()) {
            render = &runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                              engine::OffscreenDevice::create(kFrameWidth, kFrameHeight));
            render->setDrawEveryFrame(false);
        }
        engine::TweenManager::of(runtime);
        engine::GameObject& cam = runtime.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        auto& camera = cam.addComponent<engine::Camera>();
        if (drawsFrames()) camera.setPixelSize(kFrameWidth, kFrameHeight);
        runtime.createObject("EventManager").addComponent<game::EventManager>();
        uiCanvas = &runtime.createObject("UICanvas");
        uiCanvas->addComponent<engine::Canvas>().sortingOrder = 100;
        menuPanel = &runtime.createObject("MenuPanel", uiCanvas);
        pageCanvas = &runtime.createObject("Canvas");
        pageCanvas->addComponent<engine::Canvas>().sortingOrder = 10;

        runtime.beginBuild();
        auto& menuObject = runtime.createObject("MainMenu");
        menu = &menuObject.addComponent<game::MainMenu>();
        maps = &menuObject.addComponent<game::MapManager>();
        menuObject.attach(registry.create("RewandAd"), "RewandAd");
        runtime.endBuild(menuObject);
        menu->menuPanel = menuPanel->handle();
        menu->mapManager = maps;
        auto def = library.load("CharactorList");
        ASSERT_TRUE(def);
        engine::GameObject* list = engine::Instantiator::instantiate(runtime, *def);
        ASSERT_TRUE(list);
        menu->charactorManager = list->getComponent<game::Charactor>();
        maps->currentdate = kNow;
        frames(1);
        maps->currentdate = kNow;
    }

    void TearDown() override {
        game::EventManager::setTriggerObserver(nullptr);
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }

    // The save store of the device; reopening it is what a restart of the program sees.
    void openStore() {
        storage = std::make_unique<engine::Storage>();
        ASSERT_TRUE(storage->open(dir.path() / "data" / "temp3.es3")) << storage->error();
        engine::Storage::setCurrent(storage.get());
    }
    void restartStore() {
        engine::Storage::setCurrent(nullptr);
        storage.reset();
        openStore();
    }

    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

    // A shipped template: pages under "Canvas", dialogs under "UICanvas".
    engine::GameObject* open(const std::string& path, engine::GameObject* parent) {
        std::string error;
        auto def = library.load(path, &error);
        EXPECT_TRUE(def) << path << ": " << error;
        if (!def) return nullptr;
        return engine::Instantiator::instantiate(runtime, *def, parent);
    }
    template <typename T>
    T* openWith(const std::string& path, engine::GameObject* parent) {
        engine::GameObject* o = open(path, parent);
        return o ? o->getComponent<T>() : nullptr;
    }

    int count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    bool shown(engine::ObjectHandle h) const {
        engine::GameObject* o = runtime.get(h);
        return o && o->activeInHierarchy();
    }
    static std::string textOf(const engine::Ref<engine::UiText>& t) { return t ? t->text() : "<none>"; }
    std::string textAt(engine::ObjectHandle h) const {
        engine::GameObject* o = runtime.get(h);
        auto* t = o ? o->getComponent<engine::UiText>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Dialogs under "UICanvas" made from the template of that name, not yet going.
    int dialogs(const std::string& templateName) const {
        int n = 0;
        for (size_t i = 0; i < uiCanvas->childCount(); ++i)
            if (engine::GameObject* c = uiCanvas->child(i); c && !c->isBeingDestroyed() && c->name().rfind(templateName, 0) == 0)
                ++n;
        return n;
    }
    template <typename T>
    std::vector<T*> all() const { return runtime.findObjectsOfType<T>(true); }

    // 2026-03-14 10:00:00, the internet clock's local time.
    static inline const engine::DateTime kNow = *engine::DateTime::fromFields(2026, 3, 14, 10, 0, 0);

    testsupport::TempDir dir;
    std::unique_ptr<engine::Storage> storage;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;  // last: its objects go before the stores they write to
    engine::RenderSystem* render = nullptr;
    engine::LocalAdNetwork* adverts = nullptr;
    engine::GameObject* uiCanvas = nullptr;
    engine::GameObject* pageCanvas = nullptr;
    engine::GameObject* menuPanel = nullptr;
    game::MainMenu* menu = nullptr;
    game::MapManager* maps = nullptr;
    std::vector<std::string> events;
};

}  // namespace economytest
