/*
 * Runs the advert strip and the list dialog from their real templates under a canvas, with input,
 * UI, tweens and HTTP updated frame by frame. Most tests put a list straight into the LoadListAds
 * component with giveList(), and one lets it come from the local server. The strip polls for that
 * list and fills its slots with apps or bonuses, and the icons are then downloaded from the same
 * server. Since downloads need real time and animations need game time, seconds() advances both.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdSlotParts.h"
#include "game/ads/DialogApps.h"
#include "game/ads/LoadListAds.h"
#include "game/ads/MainMenuAds.h"
#include "game/ads/appaditem.h"
#include "game/core/GameComponentTypes.h"
#include "game/core/StoredKeys.h"
#include "game/ui/ShownMessages.h"
#include "tests/game/ads/FeedServer.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// A 4 x 4 PNG, made the way any picture tool would.
std::string smallPng() {
    // The image library must be ready before the PNG is written.
    engine::SdlLibraries::ensureImages();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 255, 255));
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "icon.png").string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    // The picture takes a detour through a file because the server wants the encoded bytes, not
    // the surface.
    return engine::Resources::readFile(path).value_or("");
}

// The shipped strip and list dialog under a real UI canvas, fed a list set by the test.
class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Random::seed(11);
        engine::Resources::useDefaultRoots();
        // Both sets of component types must be registered before a template is loaded, since the
        // library looks them up in this registry.
        engine::EngineComponentTypes::registerAll(registry);
        GameComponentTypes::registerAll(registry);
        engine::TemplateLibrary::setCurrent(&library);
        ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
        runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        // Called for its effect: the manager is in place before a strip or dialog starts a tween.
        engine::TweenManager::of(runtime);
        runtime.addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
        canvas = &runtime.createObject("UICanvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::UiRect>();
        feed = &runtime.createObject("Catalogue").addComponent<LoadListAds>();
        feed->hostName = "http://127.0.0.1:1/never";  // the tests hand the list over themselves
        engine::UrlOpener::setMode(engine::UrlOpener::Mode::Record);
        engine::UrlOpener::clearOpened();
        ShownMessages::clear();
        server.setIcon(smallPng());
    }
    void TearDown() override {
        engine::AppInfo::clearPlatformOverride();
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }
    // Does the work of a finished fetch: a list dated today plus the loaded flag that the strip
    // waits for. The apps share one icon address, so a test can choose what the server answers for
    // all of them.
    void giveList(int apps, const std::string& iconPath = "/icon.png") {
        AppData data;
        data.id = LoadListAds::today();
        for (int k = 0; k < apps; ++k)
            data.listApp.emplace_back(k, "Game " + std::to_string(k), "com.maker.game" + std::to_string(k),
                                      server.url(iconPath), 0);
        feed->Appdata(std::move(data));
        feed->isListAppLoaded = true;
    }
    // The bonuses are removed before the first frame, so the strip has none to offer when it fills
    // its slots and shows apps alone.
    MainMenuAds& strip(bool withBonuses) {
        auto def = library.load("MainMenuAds");
        EXPECT_TRUE(def);
        engine::GameObject* root = engine::Instantiator::instantiate(runtime, *def, canvas);
        auto& ads = *root->getComponent<MainMenuAds>();
        if (!withBonuses) ads.listBous.clear();
        return ads;
    }
    // Turns the strip's handles into plain pointers, which must not be used after the strip is
    // destroyed.
    std::vector<engine::GameObject*> slots(MainMenuAds& ads) {
        std::vector<engine::GameObject*> out;
        for (auto h : ads.listApp) out.push_back(runtime.get(h));
        return out;
    }
    static std::string label(engine::GameObject* slot) {
        return AdSlotParts::childNamed(*slot, "Text")->getComponent<engine::UiText>()->text();
    }
    // A bonus label reads like "X5 Name". The app names in these tests start with "Game", "Other"
    // or "Self", so they cannot be mistaken for one, and an empty label is no bonus either.
    static bool isBonus(engine::GameObject* slot) { return label(slot).rfind("X", 0) == 0; }
    void seconds(float s) {
        // Adding a half rounds to the nearest frame: 1.2 seconds give 72.5, cut to 72 frames. The
        // sleep makes that at least 72 ms of real time.
        for (int i = 0, n = static_cast<int>(s * 60.f + 0.5f); i < n; ++i) {
            runtime.frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // icon downloads run in real time
        }
    }
    testsupport::TempDir dir;
    engine::Storage storage;
    engine::ComponentRegistry registry;
    // Holds on to the registry, so it must be declared after it.
    engine::TemplateLibrary library{registry};
    adstest::FeedServer server;
    engine::Runtime runtime;
    engine::GameObject* canvas = nullptr;
    LoadListAds* feed = nullptr;
};

}  // namespace

TEST_F(StripTest, AppsFillTheSlotsTheyHaveAndLeaveTheRest) {
    MainMenuAds& ads = strip(false);
    seconds(1.5f);
    EXPECT_FALSE(ads.loaded);  // polled once a second until the list is there
    giveList(2);
    // With one poll a second, 1.2 seconds are sure to contain one.
    seconds(1.2f);
    ASSERT_TRUE(ads.loaded);
    auto s = slots(ads);
    ASSERT_EQ(s.size(), 4u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& app = s[k]->getComponent<appaditem>()->getApp();
        ASSERT_TRUE(app);
        EXPECT_EQ(*app, feed->Appdata()->listApp[k]);
        EXPECT_EQ(label(s[k]), app->name);
    }
    for (int k = 2; k < 4; ++k) {  // untouched: no app, the scene's empty label
        EXPECT_FALSE(s[k]->getComponent<appaditem>()->getApp());
        EXPECT_EQ(label(s[k]), "");
    }
    // Icons arrive, then the names show.
    for (int i = 0; i < 200 && server.iconHits() < 2; ++i) seconds(0.05f);
    // A hit is counted when the request arrives, not when the picture is shown, so the slot needs
    // time to receive it and finish its animation.
    seconds(2.f);
    auto* raw = AdSlotParts::childNamed(*s[0], "Image")->getComponent<engine::UiRawImage>();
    ASSERT_TRUE(raw->image());
    // The width of 4 is that of the test picture, so the slot shows the download.
    EXPECT_EQ(raw->image()->width(), 4);
    EXPECT_TRUE(AdSlotParts::childNamed(*s[0], "Text")->activeSelf());
}

TEST_F(StripTest, TappingAnAppOpensItsStorePageHalfASecondLater) {
    // On a desktop the link would be the web site, which does not tell which app was tapped.
    engine::AppInfo::overridePlatform(engine::RunningPlatform::Android);
    MainMenuAds& ads = strip(false);
    giveList(3);
    seconds(1.2f);
    auto s = slots(ads);
    const std::string package = s[1]->getComponent<appaditem>()->getApp()->package;
    s[1]->getComponent<engine::UiButton>()->click();
    // Checked at 0.3 and again at 0.7 seconds after the tap, either side of the half second.
    seconds(0.3f);
    EXPECT_TRUE(engine::UrlOpener::opened().empty());
    seconds(0.4f);
    EXPECT_EQ(engine::UrlOpener::opened(), (std::vector<std::string>{"market://details?id=" + package}));
}

TEST_F(StripTest, TheFirstStartWithBonusesMakesEverySlotABonusAndLaterStartsAtMostOne) {
    // The list has more apps than the strip has slots, so a slot without an app is not due to a
    // short list.
    giveList(6);
    MainMenuAds& first = strip(true);
    seconds(1.2f);
    // The store is new for each test, so this strip counts as the first start; the stored 1 makes
    // the next ones later starts.
    ASSERT_TRUE(first.loaded);
    EXPECT_TRUE(first.isFullBonus);
    EXPECT_EQ(StoredKeys::firstStartAds().get(), 1);
    for (engine::GameObject* slot : slots(first)) {
        EXPECT_TRUE(isBonus(slot)) << label(slot);
        EXPECT_FALSE(slot->getComponent<appaditem>()->getApp());  // no app is shown
    }
    runtime.destroyNow(first.gameObject());

    int withBonus = 0;
    for (int start = 0; start < 12; ++start) {
        MainMenuAds& later = strip(true);
        seconds(1.2f);
        ASSERT_TRUE(later.loaded);
        EXPECT_FALSE(later.isFullBonus);
        int bonuses = 0;
        for (engine::GameObject* slot : slots(later)) bonuses += isBonus(slot);
        EXPECT_LE(bonuses, 1);
        withBonus += bonuses;
        // Ends this start before the next one puts its own strip under the canvas.
        runtime.destroyNow(later.gameObject());
    }
    // Without this the limit of one would also hold if later starts offered no bonus at all.
    EXPECT_GT(withBonus, 0);  // for this seed some start does offer one
}

TEST_F(StripTest, ABonusIsTakenOnce) {
    giveList(4);
    MainMenuAds& ads = strip(true);
    seconds(1.2f);
    // On a first start each slot is a bonus, so the first one is sure to be one.
    engine::GameObject* slot = slots(ads)[0];
    ASSERT_TRUE(isBonus(slot));
    seconds(2.f);  // the bonus picture and its label are in
    EXPECT_TRUE(AdSlotParts::childNamed(*slot, "Text")->activeSelf());
    auto* button = slot->getComponent<engine::UiButton>();
    button->click();
    button->click();  // the second tap finds no handler
    seconds(0.7f);
    const std::string text = label(slot);  // "X<amount> <name>"
    // For a label such as "X5 Gold bar" the space is at 2, so the amount is the one character "5",
    // the name is "Gold bar" and the message must read "Gold bar - 5".
    const std::string amount = text.substr(1, text.find(' ') - 1);
    const std::string name = text.substr(text.find(' ') + 1);
    EXPECT_EQ(ShownMessages::toasts(), (std::vector<std::string>{name + " - " + amount}));
    auto* raw = AdSlotParts::childNamed(*slot, "Image")->getComponent<engine::UiRawImage>();
    EXPECT_EQ(raw->image(), engine::SpriteLibrary::get("sprites/ad_taken"));
    // A tap after the picture has changed must do nothing either, so the count of messages stays
    // at one.
    button->click();
    seconds(0.7f);
    EXPECT_EQ(ShownMessages::toasts().size(), 1u);
    EXPECT_EQ(StoredKeys::money().get(), 0);  // nothing is credited
}

TEST_F(StripTest, IconAddressesOtherThanHttpAreNeverFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/i.png", "javascript:alert(1)", "//127.0.0.1/i.png",
                            "data:image/png;base64,AAAA", "http://", ""})
        EXPECT_FALSE(AdSlotParts::isFetchableIcon(url)) << url;
    EXPECT_TRUE(AdSlotParts::isFetchableIcon("HTTPS://maker.test/i.png"));

    // An http address that redirects to a local file: the client refuses the redirect.
    MainMenuAds& ads = strip(false);
    // The address itself is plain http and passes the check above, so the refusal has to come
    // later, when the redirect is followed.
    giveList(1, "/icon-to-file");
    seconds(1.2f);
    for (int i = 0; i < 200 && !adstest::logMentions("bad scheme"); ++i) seconds(0.05f);
    EXPECT_TRUE(adstest::logMentions("bad scheme"));
    auto* raw = AdSlotParts::childNamed(*slots(ads)[0], "Image")->getComponent<engine::UiRawImage>();
    EXPECT_FALSE(raw->image());  // the slot keeps its own picture
}

TEST_F(StripTest, TheListDialogHasRowsOfFive) {
    giveList(12);
    DialogApps::show();
    seconds(0.1f);
    auto* component = runtime.findObjectOfType<DialogApps>();
    ASSERT_NE(component, nullptr);
    engine::GameObject* dialog = &component->gameObject();
    // The dialog keeps its grid as a handle, which must be resolved before use.
    engine::GameObject* grid = runtime.get(dialog->getComponent<DialogApps>()->grid);
    ASSERT_NE(grid, nullptr);
    std::vector<size_t> rows;
    for (size_t i = 0; i < grid->childCount(); ++i) rows.push_back(grid->child(i)->childCount());
    // Twelve apps fill two rows of five and leave two for the last.
    EXPECT_EQ(rows, (std::vector<size_t>{5, 5, 2}));
    // Row 2, column 1 is app 2 * 5 + 1 = 11, the last one, so rows are filled in list order.
    EXPECT_EQ(label(grid->child(2)->child(1)), feed->Appdata()->listApp[11].name);

    engine::AppInfo::overridePlatform(engine::RunningPlatform::Android);
    grid->child(1)->child(0)->getComponent<engine::UiButton>()->click();
    seconds(0.6f);
    // Row 1, column 0 is app 1 * 5 + 0 = 5.
    EXPECT_EQ(engine::UrlOpener::opened(),
              (std::vector<std::string>{"market://details?id=" + feed->Appdata()->listApp[5].package}));
    dialog->getComponent<DialogApps>()->hide();
    seconds(0.6f);
    // After hiding, the dialog is gone from the runtime, not merely invisible, so pointers into it
    // are no longer valid.
    EXPECT_EQ(runtime.findObjectOfType<DialogApps>(), nullptr);
}

TEST_F(StripTest, TheListDialogIsEmptyWithoutAList) {
    DialogApps::show();
    seconds(0.1f);
    auto* component = runtime.findObjectOfType<DialogApps>();
    ASSERT_NE(component, nullptr);
    engine::GameObject* dialog = &component->gameObject();
    // The dialog still opens and has a grid, but no row is made, not even an empty one.
    EXPECT_EQ(runtime.get(dialog->getComponent<DialogApps>()->grid)->childCount(), 0u);
}

TEST_F(StripTest, TheStripFillsFromTheMakersFeed) {
    // Written out by hand because the icon address contains the port, which is known only once the
    // server runs.
    std::string body = R"({"appsads":[)";
    body += R"({"id":1,"name1":"Self","packageName":")" + engine::AppInfo::identifier() +
            R"(","icon":")" + server.url("/icon.png") + R"(","priority":1})";
    for (int k = 0; k < 3; ++k)
        body += R"(,{"id":)" + std::to_string(k + 2) + R"(,"name1":"Other )" + std::to_string(k) +
                R"(","packageName":"com.maker.other)" + std::to_string(k) + R"(","icon":")" + server.url("/icon.png") +
                R"(","priority":0})";
    server.setFeed(body + "]}");
    // Replaces the unreachable address before the first frame, so the component asks the local
    // server instead.
    feed->hostName = server.url("/base/game1.txt");
    MainMenuAds& ads = strip(false);
    for (int i = 0; i < 100 && !ads.loaded; ++i) seconds(0.1f);
    ASSERT_TRUE(ads.loaded);
    EXPECT_EQ(server.feedHits(), 1);
    auto s = slots(ads);
    // The feed is shuffled, so only the start of the names is known. Four entries minus this app
    // leave three, and the last slot stays without one.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(label(s[k]).rfind("Other ", 0), 0u) << label(s[k]);  // not this app
    EXPECT_FALSE(s[3]->getComponent<appaditem>()->getApp());
}

TEST_F(StripTest, ShowingTheMenuAgainReplaysTheAppSlots) {
    MainMenuAds& ads = strip(false);
    giveList(2);
    seconds(1.2f);
    // Both icons must be in before the count is taken, or a late first request would pass for a
    // replay.
    for (int i = 0; i < 200 && server.iconHits() < 2; ++i) seconds(0.05f);
    seconds(2.f);
    auto s = slots(ads);
    // Marks the second slot as finished by hand, so the two slots differ when the menu returns.
    s[1]->getComponent<appaditem>()->animDone = true;
    ASSERT_TRUE(AdSlotParts::childNamed(*s[0], "Text")->activeSelf());

    const int before = server.iconHits();
    // Switching off and on is what triggers the replay: the slot not marked as done hides its
    // name, plays its animation and asks for its icon again.
    ads.gameObject().setActive(false);
    ads.gameObject().setActive(true);
    EXPECT_FALSE(AdSlotParts::childNamed(*s[0], "Text")->activeSelf());  // hidden until the icon is in again
    EXPECT_TRUE(AdSlotParts::childNamed(*s[1], "Text")->activeSelf());   // left as it was
    EXPECT_TRUE(s[0]->getComponent<engine::AnimationPlayer>()->isPlaying());
    for (int i = 0; i < 200 && server.iconHits() < before + 1; ++i) seconds(0.05f);
    // Leaves time for an unwanted request from the second slot to reach the server before the
    // exact count is checked.
    seconds(0.5f);
    EXPECT_EQ(server.iconHits(), before + 1);  // only the slot that replays
}
