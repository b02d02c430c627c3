/*
 * Checks which address each platform gets for an app, for the developer's page and for rating, and
 * which settings are accepted. The fixture lays known settings over the loaded ones and puts the
 * old values back afterwards, because they live in static members that other tests share. The
 * opener records addresses, so the tests compare what would have been opened. An overridden
 * platform stands until it is cleared, which the teardown does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "game/ads/AdSettings.h"
#include "game/characters/Sevice.h"
#include "game/ui/CommonLib_DevName.h"
#include "tests/game/ads/FeedServer.h"

using namespace game;
using Platform = engine::RunningPlatform;

namespace {

class StoreLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        AdSettings::ensureLoaded();  // the shipped file (if any) first, then ours on top
        // Taken after loading and before the test settings go in, so these are the values to
        // return to. TearDown reads them by index, so both lists must keep the same order.
        saved = {Sevice::AndroidStoreWebHost, Sevice::IosStoreHost, Sevice::IosWebAddress, Sevice::WebSite,
                 Sevice::DevPageOther, Sevice::ios_AppID, CommonLib_DevName::DevName};
        ASSERT_TRUE(AdSettings::apply(R"({"androidStoreWebHost":"store.test","iosStoreHost":"apps.test",
            "iosWebAddress":"https://apps.test/web","webSite":"https://maker.test","devPageOther":"https://maker.test/all",
            "ios_AppID":"123456","DevName":"Maker Games"})", "test"));
        // In this mode the opened links land in a list that the tests can read.
        engine::UrlOpener::setMode(engine::UrlOpener::Mode::Record);
        engine::UrlOpener::clearOpened();
    }
    void TearDown() override {
        Sevice::AndroidStoreWebHost = saved[0];
        Sevice::IosStoreHost = saved[1];
        Sevice::IosWebAddress = saved[2];
        Sevice::WebSite = saved[3];
        Sevice::DevPageOther = saved[4];
        Sevice::ios_AppID = saved[5];
        CommonLib_DevName::DevName = saved[6];
        engine::AppInfo::clearPlatformOverride();
        engine::Log::setEcho(true);
    }
    std::vector<std::string> saved;
};

}  // namespace

TEST_F(StoreLinksTest, AppLinksByPlatformAndKind) {
    const std::string self = engine::AppInfo::identifier();
    struct Case {
        Platform platform;
        // No package and an empty one both mean this app itself, as the third and fourth rows show
        // for Android.
        std::optional<std::string> package;
        bool native;
        std::string link;
    };
    // Only the Android links carry the package. The iPhone uses the configured number 123456 or
    // the web address, and the other platforms get the web site whether native or not.
    const std::vector<Case> cases = {
        {Platform::Android, "com.maker.other", true, "market://details?id=com.maker.other"},
        {Platform::Android, "com.maker.other", false, "https://store.test/store/apps/details?id=com.maker.other"},
        {Platform::Android, std::nullopt, true, "market://details?id=" + self},
        {Platform::Android, "", false, "https://store.test/store/apps/details?id=" + self},
        {Platform::IPhone, "com.maker.other", true, "itms-apps://apps.test/app/id123456"},
        {Platform::IPhone, std::nullopt, true, "itms-apps://apps.test/app/id123456"},
        {Platform::IPhone, "com.maker.other", false, "https://apps.test/web"},
        {Platform::Linux, "com.maker.other", true, "https://maker.test"},
        {Platform::Windows, std::nullopt, false, "https://maker.test"},
        {Platform::Other, "", true, "https://maker.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AppInfo::platformName(c.platform)) + " " + c.package.value_or("(none)") +
                     (c.native ? " native" : " web"));
        EXPECT_EQ(Sevice::GetAppLink(c.platform, c.package, c.native), c.link);
        // Once the override is set, the overload without a platform must give the same link as the
        // explicit one above.
        engine::AppInfo::overridePlatform(c.platform);
        EXPECT_EQ(Sevice::GetAppLink(c.package, c.native), c.link);  // the running platform
    }
}

TEST_F(StoreLinksTest, DeveloperPagesAndTheDesktopsOwnRow) {
    // The space in "Maker Games" must be escaped as %20 to stay within one address.
    EXPECT_EQ(Sevice::GetDevLink(Platform::Android), "https://store.test/store/apps/developer?id=Maker%20Games");
    EXPECT_EQ(Sevice::GetDevLink(Platform::IPhone), "itms-apps://apps.test/app/idMaker%20Games");
    EXPECT_EQ(Sevice::GetDevLink(Platform::Linux), "https://maker.test/all");
    EXPECT_EQ(Sevice::GetDevLink(Platform::MacOS), "https://maker.test/all");

    // This build runs as a desktop: every link is the maker's site or page, opened as given.
    engine::AppInfo::clearPlatformOverride();
    Sevice::RateIt();
    Sevice::OpenAppLink("com.maker.other");
    Sevice::MoreGameClick();
    // Rating and the app link both lead to the web site, and only the last click uses the
    // developer page.
    EXPECT_EQ(engine::UrlOpener::opened(),
              (std::vector<std::string>{"https://maker.test", "https://maker.test", "https://maker.test/all"}));

    engine::AppInfo::overridePlatform(Platform::Android);
    // Without clearing, the three desktop links would still head the list.
    engine::UrlOpener::clearOpened();
    Sevice::RateIt();
    Sevice::MoreGameClick();
    // Rating uses the native market link for this app, but the developer page is a web address
    // even on Android.
    EXPECT_EQ(engine::UrlOpener::opened(),
              (std::vector<std::string>{"market://details?id=" + engine::AppInfo::identifier(),
                                        "https://store.test/store/apps/developer?id=Maker%20Games"}));
    EXPECT_EQ(Sevice::getVetsionName(), engine::AppInfo::version());
}

TEST_F(StoreLinksTest, UnsafeSettingsKeepTheirDefaults) {
    // The json delimiter is needed because the text itself contains a bracket followed by a quote,
    // which would end a plain raw string.
    ASSERT_TRUE(AdSettings::apply(R"json({"androidStoreWebHost":"evil.test/path?x=","webSite":"javascript:alert(1)",
        "devPageOther":"file:///etc/passwd","iosStoreHost":"-flag","DevName":7,"colour":"red"})json", "bad"));
    // Each refused value leaves what SetUp applied: a host may not bring a path or start with a
    // dash, a site may not be a script or a file, and the name must be text. The call still
    // succeeds, since refusals are per setting.
    EXPECT_EQ(Sevice::AndroidStoreWebHost, "store.test");
    EXPECT_EQ(Sevice::WebSite, "https://maker.test");
    EXPECT_EQ(Sevice::DevPageOther, "https://maker.test/all");
    EXPECT_EQ(Sevice::IosStoreHost, "apps.test");
    EXPECT_EQ(CommonLib_DevName::DevName, "Maker Games");
    EXPECT_TRUE(adstest::logMentions("unknown advert setting \"colour\""));
    // Valid JSON, but a list instead of an object, so the settings as a whole are refused.
    EXPECT_FALSE(AdSettings::apply("[1, 2]", "list"));
}
