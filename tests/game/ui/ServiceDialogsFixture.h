/*
 * Provides the world that the service dialog tests share, with lookup helpers and a listener that
 * records answers. SetUp first puts static state back to a known start, since it would otherwise
 * carry over from earlier tests, and then adds the systems and the canvas the dialogs open under.
 * Derived fixtures call this SetUp before their own additions and this TearDown after their own
 * cleanup.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppExit.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/Sevice.h"
#include "game/ui/CommonLib_ToastandDialog.h"
#include "game/ui/DialogConfirmListener.h"
#include "game/ui/ShownMessages.h"
#include "tests/support/GameTestWorld.h"

namespace uitest {

// Records the answers a dialog gives its listener.
struct Answers : game::DialogConfirmListener {
    // Refers to the caller's vector, normally the fixture's answers, which must outlive the
    // dialogs that hold this listener.
    std::vector<std::string>& log;
    explicit Answers(std::vector<std::string>& l) : log(l) {}
    void OnNo() override { log.push_back("OnNo"); }
    void onOk() override { log.push_back("onOk"); }
};

// The main scene as the service dialogs meet it: "UICanvas" with the UI system, input,
// a silent audio manager, the shipped templates, real stores in a temporary folder, the
// leaderboard signed out and the link opener recording.
class ServiceDialogsScene : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        ASSERT_TRUE(openStore("temp3.es3"));
        // Set before a dialog can open, so a link pressed in a test is noted and no browser
        // starts.
        engine::UrlOpener::setMode(engine::UrlOpener::Mode::Record);
        engine::UrlOpener::clearOpened();
        engine::LocalLeaderboard::instance().reset();
        engine::AppExit::clear();
        game::CommonLib_ToastandDialog::isShowingDialogConfirm = false;
        // Left true by an earlier test, this would keep the back key from raising the quit
        // question.
        game::Sevice::isDialogRateShow = false;
        audio = &runtime.addSystem<engine::AudioManager>({engine::FramePhase::Input},
                                                          std::make_unique<engine::SilentAudioBackend>());
        input = &runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        engine::TweenManager::of(runtime);
        canvas = &runtime.createObject("UICanvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::UiRect>();
    }
    void TearDown() override {
        // Lifts a platform a test may have set, so the next one starts with the real one.
        engine::AppInfo::clearPlatformOverride();
        engine::AppExit::clear();
        GameTestWorld::TearDown();
    }
    template <typename T>
    std::vector<T*> all() {
        return runtime.findObjectsOfType<T>(true);
    }
    template <typename T>
    T* last() {
        // Null when there is none. With several, the runtime's last entry is taken, which the
        // tests treat as the newest.
        auto v = all<T>();
        return v.empty() ? nullptr : v.back();
    }
    // A destroyed object's handle yields null and so counts as not shown.
    bool shown(engine::ObjectHandle h) const {
        engine::GameObject* o = runtime.get(h);
        return o && o->activeSelf();
    }

    engine::AudioManager* audio = nullptr;
    engine::InputSystem* input = nullptr;
    engine::GameObject* canvas = nullptr;
    // Filled through Answers in the order heard. The fixture does not empty it, so a test with
    // several rounds clears it between them.
    std::vector<std::string> answers;
};

}  // namespace uitest
