/*
 * Steps a local ad network through simulated time and compares the full list of notices an advert
 * sends, so a missing, extra or misplaced notice fails the test. Each advert is created, loaded,
 * given time by advancing the network, then shown and closed or destroyed. The last test works
 * without the fixture and checks when the shared leaderboard accepts scores.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalLeaderboard.h"

using namespace engine;

namespace {

struct Outcome {
    std::vector<std::string> notices;
    // The callbacks capture this, so the Outcome must stay at the same address for as long as the
    // network may call them.
    AdNotices bind() {
        return {[this] { notices.push_back("loaded"); },
                [this](const std::string& why) { notices.push_back("failed:" + why); },
                [this] { notices.push_back("opening"); },
                [this] { notices.push_back("closed"); },
                [this] { notices.push_back("rewarded"); },
                [this] { notices.push_back("leaving"); }};
    }
};

class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        network.initialize("app");
        // Loading takes 0.5 s, so the run(0.6f) calls below get past it with a step to spare.
        network.settings().loadSeconds = 0.5f;
        network.settings().videoSeconds = 5.f;
    }
    void TearDown() override { Log::setEcho(true); }
    // Time moves in whole 0.1 s steps, so a duration in between is rounded up.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) network.advance(0.1f);
    }
    LocalAdNetwork network;
    Outcome outcome;
};

}  // namespace

TEST_F(LocalAdNetworkTest, RewardedVideoWatchedToTheEndRewardsThenCloses) {
    auto video = network.create(AdFormat::RewardedVideo, "video-unit", outcome.bind());
    network.load(video);
    EXPECT_FALSE(network.show(video));  // not loaded yet
    run(0.6f);
    ASSERT_TRUE(network.isLoaded(video));
    ASSERT_TRUE(network.show(video));
    EXPECT_EQ(network.showingOverlay(), video);
    run(4.f);
    EXPECT_GT(network.videoSecondsLeft(video), 0.f);
    // Brings the watched time to about 5.2 s of the 5 s video, so the reward is due before the
    // close.
    run(1.2f);
    network.close(video);
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"loaded", "opening", "rewarded", "closed"}));
    EXPECT_FALSE(network.showingOverlay());
}

TEST_F(LocalAdNetworkTest, VideoClosedEarlyOnlyCloses) {
    auto video = network.create(AdFormat::RewardedVideo, "video-unit", outcome.bind());
    network.load(video);
    run(0.6f);
    network.show(video);
    // Only 2 of the 5 seconds are watched, so no reward may appear.
    run(2.f);
    network.close(video);
    run(5.f);  // nothing more comes after the close
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdNetworkTest, FailedLoadsReportTheFailure) {
    network.settings().failLoads = true;
    auto video = network.create(AdFormat::RewardedVideo, "video-unit", outcome.bind());
    network.load(video);
    run(0.6f);
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"failed:no fill"}));
    EXPECT_FALSE(network.show(video));

    // Without initialize, create and load can still be called; the failure arrives as a notice.
    LocalAdNetwork uninitialised;
    Outcome other;
    auto ad = uninitialised.create(AdFormat::Interstitial, "x", other.bind());
    uninitialised.load(ad);
    uninitialised.advance(1.f);
    EXPECT_EQ(other.notices, (std::vector<std::string>{"failed:advertising network not initialised"}));
}

TEST_F(LocalAdNetworkTest, BannersShowOnlyOnceLoadedAndNoticesMayDestroyTheirAdvert) {
    auto banner = network.create(AdFormat::Banner, "banner-unit");
    network.show(banner);
    EXPECT_FALSE(network.visibleBanner());  // shown but not loaded
    // show is not called again: the earlier request is remembered and takes effect once the load
    // finishes.
    network.load(banner);
    run(0.6f);
    EXPECT_EQ(network.visibleBanner(), banner);
    network.hide(banner);
    EXPECT_FALSE(network.visibleBanner());

    // Declared before the callback, which captures it by reference, because the id is known only
    // after create. The callback runs later, when self already holds it.
    LocalAdNetwork::AdId self = 0;
    AdNotices destroyOnLoad;
    destroyOnLoad.loaded = [&] { network.destroy(self); };
    self = network.create(AdFormat::Interstitial, "i", destroyOnLoad);
    network.load(self);
    run(0.6f);
    EXPECT_EQ(network.state(self), LocalAdNetwork::AdState::Destroyed);
    network.setTestUnits({"test-banner"});
    EXPECT_TRUE(network.isTestUnit("test-banner"));
    EXPECT_FALSE(network.isTestUnit("banner-unit"));
}

TEST(LocalLeaderboard, ScoresAreKeptOnlyWhileSignedIn) {
    Log::setEcho(false);
    LocalLeaderboard& board = LocalLeaderboard::instance();
    // The instance is shared by the whole process, so state is cleared before and after the test.
    board.reset();
    EXPECT_FALSE(board.reportScore("casual", 10));
    EXPECT_FALSE(board.best("casual"));
    board.setSignInAllowed(false);
    EXPECT_FALSE(board.signIn());
    board.setSignInAllowed(true);
    ASSERT_TRUE(board.signIn());
    EXPECT_TRUE(board.reportScore("casual", 12));
    // A lower score is accepted too, but the best stays 12.
    EXPECT_TRUE(board.reportScore("casual", 8));
    EXPECT_EQ(board.best("casual"), 12);
    board.signOut();
    EXPECT_FALSE(board.reportScore("casual", 99));
    EXPECT_EQ(board.best("casual"), 12);
    // Refused reports are recorded as well: 10 refused, 12 and 8 accepted, 99 refused.
    ASSERT_EQ(board.reports().size(), 4u);
    EXPECT_FALSE(board.reports().back().accepted);

    board.showBoard("casual");
    EXPECT_EQ(board.shownBoard(), std::optional<std::string>("casual"));
    board.showAllBoards();
    // The optional holds a value while one board or the full list is open, and none after
    // closeOverlay.
    EXPECT_EQ(board.shownBoard(), std::optional<std::string>(""));
    board.closeOverlay();
    EXPECT_FALSE(board.shownBoard());
    board.reset();
    Log::setEcho(true);
}
