#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/ResetPanelManager.h"

using namespace game;
using MapType = EnumState::MapType;

namespace {

// The retry panel alone: its panel hidden at height -20, its shown place at 4, its skip
// button, and a main menu whose current map sets the mode.
class ResetPanelTest : public ::testing::Test {
protected:
    static constexpr float kHiddenY = -20.f;
    static constexpr float kShownY = 4.f;

    void SetUp() override {
        engine::Log::setEcho(false);
        engine::TweenManager::of(runtime);
        runtime.beginBuild();
        auto& menuObject = runtime.createObject("MainMenu");
        menuObject.addComponent<MainMenu>();
        maps = &menuObject.addComponent<MapManager>();
        menuObject.getComponent<MainMenu>()->mapManager = maps;
        setMode(MapType::CALSUAL);
        auto& owner = runtime.createObject("ResetPanel");
        panel = &runtime.createObject("Panel", &owner);
        panel->transform().setPosition({0, kHiddenY, 0});
        panel->setActive(false);
        auto& mark = runtime.createObject("Target", &owner);
        mark.transform().setPosition({0, kShownY, 0});
        skip = &runtime.createObject("BtnSkip", &owner);
        retry = &owner.addComponent<ResetPanelManager>();
        retry->dialogReset = panel->handle();
        retry->target = mark.handle();
        retry->btnSkip = skip->handle();
        runtime.endBuild(std::vector<engine::ObjectHandle>{menuObject.handle(), owner.handle()});
        frames(1);
    }
    void TearDown() override { engine::Log::setEcho(true); }

    void setMode(MapType type) {
        Map m;
        m.type = type;
        maps->thisMap = m;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    float panelY() const { return panel->transform().position().y; }

    engine::Runtime runtime;
    MapManager* maps = nullptr;
    ResetPanelManager* retry = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* skip = nullptr;
};

}  // namespace

TEST_F(ResetPanelTest, ShowWaitsItsDelayThenSlidesIn) {
    retry->Show(3.f);
    EXPECT_TRUE(retry->isShowing());  // active at once, still out of view
    seconds(2.9f);
    EXPECT_FLOAT_EQ(panelY(), kHiddenY);
    seconds(1.2f);
    EXPECT_FLOAT_EQ(panelY(), kShownY);
}

// The level was won during the wait: the pending slide-in must not bring the panel back
// after it slid out.
TEST_F(ResetPanelTest, HideDuringTheWaitOfShowEndsHidden) {
    retry->Show(3.f);
    seconds(1.5f);
    retry->Hide();
    EXPECT_TRUE(retry->isShowing());  // sliding out from the shown place
    EXPECT_FLOAT_EQ(panelY(), kShownY);
    seconds(1.1f);
    EXPECT_FALSE(retry->isShowing());
    EXPECT_FLOAT_EQ(panelY(), kHiddenY);
    seconds(4.f);  // well past where the first slide would have ended
    EXPECT_FALSE(retry->isShowing());
    EXPECT_FLOAT_EQ(panelY(), kHiddenY);

    // Shown again later, it slides in from its hidden place as the first time.
    retry->Show(0.f);
    seconds(1.1f);
    EXPECT_FLOAT_EQ(panelY(), kShownY);
}

TEST_F(ResetPanelTest, ShowOnAShowingPanelFinishesItsSlideAndStartsNoOther) {
    retry->Show(0.f);
    seconds(0.2f);
    ASSERT_GT(panelY(), kHiddenY);
    ASSERT_LT(panelY(), kShownY);
    retry->Show(3.f);
    EXPECT_FLOAT_EQ(panelY(), kShownY);
    EXPECT_EQ(engine::TweenManager::of(runtime).countOf(engine::TweenTarget::keyOf(panel->handle())), 0);
    seconds(5.f);
    EXPECT_TRUE(retry->isShowing());
    EXPECT_FLOAT_EQ(panelY(), kShownY);
}

TEST_F(ResetPanelTest, SkipShowsOnlyInCasualLevels) {
    struct Case {
        MapType mode;
        bool skipShown;
    };
    for (Case c : {Case{MapType::CALSUAL, true}, Case{MapType::MISSION, false}, Case{MapType::HOSTAGE, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (bool wasShown : {false, true}) {
            skip->setActive(wasShown);
            setMode(c.mode);
            retry->Show(0.f);  // the first time on a hidden panel, then on a showing one
            EXPECT_EQ(skip->activeSelf(), c.skipShown);
        }
        retry->Hide();
        seconds(1.1f);
        ASSERT_FALSE(retry->isShowing());
    }
}
