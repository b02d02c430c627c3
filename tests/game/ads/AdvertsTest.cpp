/*
 * Runs the banner, interstitial and rewarded video code against a local ad network, with time
 * advanced by hand in frames of a sixtieth of a second. The fixture sets up the network, the event
 * manager, a probe that records reward events, and finally the ad manager. Tests then ask for ads,
 * step past the load and video times chosen in SetUp, and compare the network's list of loads and
 * the recorded events with what they expect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneProvider.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/ads/AdManager.h"
#include "game/ads/PopUpAd.h"
#include "game/ads/RewandAd.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"

using namespace game;
using Network = engine::LocalAdNetwork;

namespace {

// Every "RewandSuccess" / "RewandFail" heard, as "event:param".
struct RewardProbe : engine::Component {
    std::vector<std::string> heard;
    void onEnable() override {
        // Subscribes on enable, so the EventManager object has to be created before the probe.
        EventManager::StartListening("RewandSuccess", MyEvent::Listener::bind(*this, &RewardProbe::OnSuccess));
        EventManager::StartListening("RewandFail", MyEvent::Listener::bind(*this, &RewardProbe::OnFail));
    }
    void OnSuccess(engine::GameObject*, const EventParam& p, const EventParam&) {
        // A missing parameter is written as "null" and an empty one as nothing, so the expected
        // strings can tell the two apart.
        heard.push_back("RewandSuccess:" + p.value_or("null"));
    }
    void OnFail(engine::GameObject*, const EventParam& p, const EventParam&) {
        heard.push_back("RewandFail:" + p.value_or("null"));
    }
};

struct ListenerLog : PopupListener {
    // Held by reference, so the vector has to outlive the listener.
    std::vector<std::string>& log;
    explicit ListenerLog(std::vector<std::string>& l) : log(l) {}
    void OnAdOpening() override { log.push_back("opening"); }
    void OnAdClosed() override { log.push_back("closed"); }
};

// A scene provider whose every scene is one empty object: enough to switch scenes.
class EmptyScenes : public engine::SceneProvider {
public:
    std::shared_ptr<engine::PreparedScene> prepare(const std::string&, std::string&) override {
        return std::make_shared<engine::PreparedScene>();
    }
    // The name matters: a test looks for this object to know that the new scene is in place.
    void build(engine::Runtime& runtime, const engine::PreparedScene&) override { runtime.createObject("SceneRoot"); }
};

class AdvertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // This flag is static and outlives the fixture, so it is set again before each test.
        Const::isDebug = false;
        network = &runtime.addSystem<Network>({engine::FramePhase::Tweens});
        // The tests' waits are built on these two times: 0.2 seconds is enough for a load and 1.1
        // for a whole video.
        network->settings().loadSeconds = 0.1f;
        network->settings().videoSeconds = 1.f;
        runtime.createObject("Events").addComponent<EventManager>();
        probe = &runtime.createObject("Probe").addComponent<RewardProbe>();
        AdManager::init();
    }
    void TearDown() override { engine::Log::setEcho(true); }
    void seconds(float s) {
        // Adding one half rounds to the nearest frame. Without it, a product such as 0.3 * 60 that
        // falls slightly short of 18 would be cut to 17.
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i) runtime.frame(1.f / 60);
    }
    size_t loadsOf(engine::AdFormat format) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& l : network->loads()) n += l.format == format;
        return n;
    }
    engine::Runtime runtime;
    Network* network = nullptr;
    // Belongs to the scene: loading another one removes the Probe object, so this pointer must not
    // be used after that.
    RewardProbe* probe = nullptr;
};

}  // namespace

TEST_F(AdvertsTest, TheManagerIsOneObjectThatOutlivesASceneLoad) {
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(first->gameObject().name(), "_Ad Manager");
    ASSERT_TRUE(first->request.has_value());  // built once, at creation

    EmptyScenes scenes;
    runtime.setSceneProvider(&scenes);
    runtime.loadScene("Other");
    // Six frames, which give the scene switch time to happen.
    seconds(0.1f);
    ASSERT_NE(runtime.find("SceneRoot"), nullptr);
    EXPECT_EQ(runtime.find("Probe"), nullptr);  // the old scene went
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_NE(runtime.find("_Ad Manager"), nullptr);
}

TEST_F(AdvertsTest, ALoadedBannerIsOnlyShownAgain) {
    AdManager& ads = *AdManager::Instance();
    ads.showBanner(engine::BannerPosition::Bottom);
    seconds(0.3f);
    // The load takes 0.1 seconds, so after 0.3 the banner has arrived, and the lock marks it as
    // loaded.
    EXPECT_TRUE(ads._isLocked);
    ASSERT_TRUE(network->visibleBanner().has_value());
    EXPECT_EQ(network->unitOf(*network->visibleBanner()), AdManager::BannerID);

    ads.hideBanner();
    EXPECT_FALSE(network->visibleBanner().has_value());
    ads.showBanner(engine::BannerPosition::Bottom);
    // Still one load: the second call shows the banner that was hidden and asks for no new one.
    EXPECT_EQ(loadsOf(engine::AdFormat::Banner), 1u);
    EXPECT_TRUE(network->visibleBanner().has_value());
    EXPECT_TRUE(engine::Log::contains("_locked : True"));

    ads.destroyBanner();
    EXPECT_FALSE(ads._isLocked || ads._bannerRequested || ads._tryReloadAd);
    EXPECT_FALSE(network->visibleBanner().has_value());
}

TEST_F(AdvertsTest, ABannerThatFailsTwiceIsRetriedExactlyOnce) {
    network->settings().failLoads = true;
    AdManager& ads = *AdManager::Instance();
    ads.showBanner(engine::BannerPosition::Bottom);
    // Ten times the load time, long enough for a third attempt to show up if there were one.
    seconds(1.f);
    EXPECT_EQ(loadsOf(engine::AdFormat::Banner), 2u);  // the first and its one retry
    // The flag stays set to record that the single retry has been used.
    EXPECT_TRUE(ads._tryReloadAd);
    EXPECT_FALSE(ads._isLocked);
}

TEST_F(AdvertsTest, DebugBuildsAskForTheTestUnits) {
    Const::isDebug = true;
    AdManager::Instance()->showBanner(engine::BannerPosition::Bottom);
    auto& popup = runtime.createObject("Popup").addComponent<PopUpAd>();
    popup.RequestInterstitial();
    // Set back before the first ASSERT, which could leave the test early with the static flag
    // still on.
    Const::isDebug = false;
    // Both requests are listed without a frame having run, in the order they were made: banner
    // first, then interstitial.
    ASSERT_EQ(network->loads().size(), 2u);
    EXPECT_EQ(network->loads()[0].unitId, AdManager::BannerID_Test);
    EXPECT_EQ(network->loads()[1].unitId, AdManager::PopupID_Test);
    EXPECT_TRUE(network->isTestUnit(AdManager::PopupID_Test));
}

TEST_F(AdvertsTest, TheInterstitialComesTenSecondsInAndAgainAfterEachClose) {
    auto& popup = runtime.createObject("Popup").addComponent<PopUpAd>();
    std::vector<std::string> log;
    auto listener = std::make_shared<ListenerLog>(log);
    seconds(0.5f);
    popup.Show(listener);  // nothing loaded yet: nothing shown, the listener not kept
    EXPECT_EQ(popup.readyListener, nullptr);
    EXPECT_FALSE(network->showingOverlay().has_value());

    // Together with the half second above this makes 9.8 seconds, just short of the first request.
    // The next step reaches 10.2, where it must have been made, and 0.2 more lets the load finish.
    seconds(9.3f);
    EXPECT_EQ(loadsOf(engine::AdFormat::Interstitial), 0u);
    seconds(0.4f);
    EXPECT_EQ(loadsOf(engine::AdFormat::Interstitial), 1u);
    seconds(0.2f);
    ASSERT_TRUE(popup.isLoaded());

    popup.Show(listener);
    EXPECT_EQ(popup.readyListener, listener);
    ASSERT_TRUE(network->showingOverlay().has_value());
    network->close(*network->showingOverlay());
    // One pair only, so the earlier Show() that had nothing to display told the listener nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(loadsOf(engine::AdFormat::Interstitial), 2u);  // the next one at once
    seconds(0.2f);
    EXPECT_TRUE(popup.isLoaded());
}

TEST_F(AdvertsTest, RewardedVideoOutcomesRaiseOneEventEach) {
    struct Case {
        const char* name;
        bool failLoads;
        bool pressTwice;
        bool closeEarly;
        std::vector<std::string> heard;
    };
    // A video watched to the end is expected to raise RewandSuccess and then RewandFail, both with
    // an empty parameter. Only a failed load puts a message in the parameter.
    const std::vector<Case> cases = {
        {"watched to the end", false, false, false, {"RewandSuccess:", "RewandFail:"}},
        {"pressed twice before it loaded", false, true, false, {"RewandSuccess:", "RewandFail:"}},
        {"closed early", false, false, true, {"RewandFail:"}},
        {"no video to load", true, false, false, {"RewandFail:Fail to load ads"}},
        {"no video, pressed twice", true, true, false, {"RewandFail:Fail to load ads"}},
    };
    auto& first = runtime.createObject("Catalogue").addComponent<RewandAd>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One probe serves all the cases, so its list is emptied before each.
        probe->heard.clear();
        network->settings().failLoads = c.failLoads;
        // A RewandAd made after another (the main scene loaded again) shares the one video.
        auto& reward = c.pressTwice ? runtime.createObject("Again").addComponent<RewandAd>() : first;
        reward.load();
        // The second press comes before any frame has run, so the first load is still pending and
        // must not lead to a second set of events.
        if (c.pressTwice) reward.load();
        seconds(0.2f);
        // When loading fails no overlay appears, and the whole block is skipped.
        if (auto showing = network->showingOverlay()) {
            if (c.closeEarly) network->close(*showing);
            else {
                seconds(1.1f);  // the whole video
                network->close(*showing);
            }
        }
        // Leaves time for a late or repeated event to arrive before the list is compared.
        seconds(0.2f);
        EXPECT_EQ(probe->heard, c.heard);
    }
}

TEST_F(AdvertsTest, AShownVideoHidesTheDoubleButton) {
    // The test gives the RewandAd no reference to this object, so its name is the only thing that
    // marks it as the double button.
    auto& button = runtime.createObject("btnX2");
    auto& reward = runtime.createObject("Catalogue").addComponent<RewandAd>();
    reward.load();
    seconds(0.2f);
    // The video appears by itself once loaded, without a separate call to show it, and by then the
    // button has to be inactive.
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(network->showingOverlay().has_value());
}
