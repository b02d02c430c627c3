/*
 * Drives the overlays that stand in for a real advert and a real leaderboard, from the service
 * call to the closing click. A test asks LocalAdNetwork or LocalLeaderboard to show something,
 * runs a few frames so that ServiceOverlay can build its objects, reads their texts by path, and
 * clicks the close button. After two more frames both the overlay and the state behind it must be
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/platform/ServiceOverlay.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

using namespace engine;

namespace {
class ServiceOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        UiSystem::install(runtime);
        network = &runtime.addSystem<LocalAdNetwork>({FramePhase::Tweens});
        network->initialize("app");
        network->setTestUnits({"test-video"});
        overlay = &runtime.addSystem<ServiceOverlay>({FramePhase::Late});
        // The leaderboard is a process-wide singleton, unlike the runtime built afresh for each
        // test, so it is reset here and again in TearDown.
        LocalLeaderboard::instance().reset();
    }
    void TearDown() override {
        LocalLeaderboard::instance().reset();
        Log::setEcho(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    Runtime runtime;
    LocalAdNetwork* network = nullptr;
    ServiceOverlay* overlay = nullptr;
};
}  // namespace

TEST_F(ServiceOverlayTest, ARewardedVideoShowsItsCountdownAndClosesFromItsButton) {
    std::vector<std::string> notices;
    AdNotices n;
    n.rewarded = [&] { notices.push_back("rewarded"); };
    n.closed = [&] { notices.push_back("closed"); };
    auto video = network->create(AdFormat::RewardedVideo, "test-video", n);
    network->load(video);
    frames(40);
    ASSERT_TRUE(network->show(video));
    frames(2);
    GameObject* shown = overlay->advertOverlay(runtime);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->keptAcrossScenes());
    EXPECT_EQ(shown->find("Screen/Title")->getComponent<UiText>()->text(), "Test Ad: Rewarded video");
    EXPECT_EQ(shown->find("Screen/Countdown")->getComponent<UiText>()->text(), "Reward in 5 s");
    // With the two frames already run this makes 307 frames, or 5.12 s, just past the five seconds
    // the label promised.
    frames(60 * 5 + 5);
    EXPECT_EQ(shown->find("Screen/Countdown")->getComponent<UiText>()->text(), "Reward earned");
    shown->find("Screen/Close")->getComponent<UiButton>()->click();
    frames(2);
    // Comparing the whole list checks the order as well as that each notice came exactly once.
    EXPECT_EQ(notices, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(overlay->advertOverlay(runtime));
}

TEST_F(ServiceOverlayTest, TheLeaderboardListsLocalBestScores) {
    LocalLeaderboard& boards = LocalLeaderboard::instance();
    boards.signIn();
    boards.reportScore("casual", 12);
    boards.reportScore("sky", 40);
    boards.showAllBoards();
    frames(2);
    GameObject* shown = overlay->leaderboardOverlay(runtime);
    ASSERT_TRUE(shown);
    std::string scores = shown->find("Screen/Panel/Scores")->getComponent<UiText>()->text();
    EXPECT_NE(scores.find("casual: 12"), std::string::npos) << scores;
    EXPECT_NE(scores.find("sky: 40"), std::string::npos) << scores;
    shown->find("Screen/Panel/Close")->getComponent<UiButton>()->click();
    frames(2);
    // The click has to clear the request held by the leaderboard as well as the objects on screen.
    EXPECT_FALSE(boards.shownBoard());
    EXPECT_FALSE(overlay->leaderboardOverlay(runtime));
}
