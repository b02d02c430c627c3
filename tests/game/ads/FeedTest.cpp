/*
 * Checks the advert list on its way from feed text to cache file. A test either hands JSON
 * straight to Processjson, or gives a LoadListAds component an address on the local FeedServer and
 * runs frames until a condition holds. The day number stored as the list's id decides whether a
 * cache is used or fetched anew. Log, random seed and current storage are shared by the whole
 * process, so the fixture sets them up before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Storage.h"
#include "game/ads/AppDataCache.h"
#include "game/ads/LoadListAds.h"
#include "game/characters/Sevice.h"
#include "tests/game/ads/FeedServer.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Pastes the values in without escaping. The id and priority stand unquoted, so a test can pass
// 2.5, or add its own quotes to send text; a quote inside a name or package must arrive already
// escaped.
std::string appJson(const std::string& id, const std::string& name, const std::string& package,
                    const std::string& icon = "http://127.0.0.1/icon.png", const std::string& priority = "1") {
    return R"({"id":)" + id + R"(,"name1":")" + name + R"(","packageName":")" + package + R"(","icon":")" + icon +
           R"(","priority":)" + priority + "}";
}

// The elements are raw JSON text, so passing 7 puts a bare number in the list. A comma goes before
// each element but the first, and no elements give an empty list.
std::string feedOf(const std::vector<std::string>& apps) {
    std::string body = R"({"appsads":[)";
    for (size_t i = 0; i < apps.size(); ++i) body += (i ? "," : "") + apps[i];
    return body + "]}";
}

// The day goes into id, which tells a cache of today from an old one. For k = 2 the entry has the
// id 2, the name "Game 2", the package com.maker.game2 and the priority 20.
AppData listOfDay(int day, int apps) {
    AppData data;
    data.id = day;
    for (int k = 0; k < apps; ++k)
        data.listApp.emplace_back(k, "Game " + std::to_string(k), "com.maker.game" + std::to_string(k),
                                  "http://127.0.0.1/icon.png", k * 10);
    return data;
}

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // A fixed seed makes the shuffle repeatable, which the test comparing the order with the
        // feed's relies on.
        engine::Random::seed(7);
        ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
        runtime.addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
    }
    void TearDown() override {
        // The storage dies with the fixture, so the global pointer must let go of it first.
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }
    // The component is not told this path: folder and file name must match the ones it uses
    // itself, or the caches written by the tests would go unseen.
    std::filesystem::path cache() const { return dir.path() / "store3.dat"; }
    // The address is set before a frame runs. Tests that pass an empty one call Processjson
    // directly and run no frames.
    LoadListAds& feedComponent(const std::string& address) {
        auto& ads = runtime.createObject("Catalogue").addComponent<LoadListAds>();
        ads.hostName = address;
        return ads;
    }
    // The request runs on a worker thread in real time: frames alone may outrun it.
    void waitUntil(const std::function<bool()>& done) {
        // Gives up after 400 rounds, at least 2 seconds of real time and about 6.7 seconds of game
        // time. Running out is not reported, so callers must check the result themselves.
        for (int i = 0; i < 400 && !done(); ++i) {
            runtime.frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    // Members are destroyed in reverse order: the runtime with its HTTP system goes first, while
    // the server, the storage and the folder still exist.
    testsupport::TempDir dir;
    engine::Storage storage;
    adstest::FeedServer server;
    engine::Runtime runtime;
};

}  // namespace

TEST_F(FeedTest, ACacheOfTodayIsUsedAndOneOfAnotherDayIsFetchedAgain) {
    const int today = LoadListAds::today();
    // Differs from today for any day number: 27 gives 28, 28 gives 1 and 31 gives 4.
    const int otherDay = today % 28 + 1;
    server.setFeed(feedOf({appJson("1", "Fresh", "com.maker.fresh")}));
    struct Case {
        const char* name;
        int cachedDay;
        int requests;
        std::string firstName;
    };
    // The order matters: the case of another day runs last, so the cache checked after the loop is
    // the one its fetch wrote.
    for (const Case& c : {Case{"today", today, 0, "Game"}, Case{"another day", otherDay, 1, "Fresh"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppDataCache::write(cache(), listOfDay(c.cachedDay, 3)));
        const int before = server.feedHits();
        LoadListAds& ads = feedComponent(server.url("/base/game1.txt"));
        waitUntil([&] { return ads.isListLoaded(); });
        // A few more frames let a surplus request show up in the count.
        frames(5);
        ASSERT_TRUE(ads.isListLoaded());
        EXPECT_EQ(server.feedHits() - before, c.requests);
        EXPECT_EQ(ads.Appdata()->id, today);
        // Only the start of the name is compared, so "Game 0", "Game 1" and "Game 2" all pass for
        // the cached list.
        EXPECT_EQ(ads.Appdata()->listApp.front().name.substr(0, c.firstName.size()), c.firstName);
        // The next case adds a component of its own; the old one must not keep running beside it.
        runtime.destroyNow(ads.gameObject());
    }
    // The fetched list replaced the old cache.
    auto cached = AppDataCache::read(cache());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->listApp.size(), 1u);
    EXPECT_EQ(cached->id, today);
}

TEST_F(FeedTest, AFailedFetchLeavesNoListButKeepsAStaleOne) {
    const int otherDay = LoadListAds::today() % 28 + 1;
    ASSERT_TRUE(AppDataCache::write(cache(), listOfDay(otherDay, 2)));
    LoadListAds& ads = feedComponent(server.url("/nothing-here"));
    // The server has no such page and answers 404. No list will be loaded, so the log line is what
    // marks the end of the attempt.
    waitUntil([&] { return adstest::logMentions("could not be fetched"); });
    EXPECT_FALSE(ads.isListLoaded());
    // The stale list stays readable through Appdata() although isListLoaded() is false, so a
    // caller must not take a non-null list for a current one.
    ASSERT_NE(ads.Appdata(), nullptr);
    EXPECT_EQ(ads.Appdata()->id, otherDay);
}

TEST_F(FeedTest, TheFeedIsReadShuffledAndCachedWithoutThisApp) {
    LoadListAds& ads = feedComponent("");
    const std::string self = engine::AppInfo::identifier();
    // Numbers may come as text; other keys are ignored.
    std::vector<std::string> apps = {appJson("\"4\"", "Self", self), R"({"id":"12","name1":"Text ids","packageName":"com.maker.text","icon":"https://127.0.0.1/t.png","priority":"-3","extra":true})"};
    for (int k = 0; k < 10; ++k) apps.push_back(appJson(std::to_string(k), "Game " + std::to_string(k), "com.maker.g" + std::to_string(k)));
    ASSERT_TRUE(ads.Processjson(feedOf(apps)));
    ASSERT_TRUE(ads.isListLoaded());
    const auto& list = ads.Appdata()->listApp;
    // Twelve entries go in: this app, the one with text numbers and ten numbered games. Dropping
    // this app leaves 11.
    ASSERT_EQ(list.size(), 11u);
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const App& a) { return a.package == self; }));
    auto text = std::find_if(list.begin(), list.end(), [](const App& a) { return a.package == "com.maker.text"; });
    ASSERT_NE(text, list.end());
    // The quoted "12" and "-3" have become the numbers 12 and -3.
    EXPECT_EQ(*text, App(12, "Text ids", "com.maker.text", "https://127.0.0.1/t.png", -3));
    // Shuffled: not in the feed's order, every app once.
    std::vector<std::string> order, feedOrder = {"com.maker.text"};
    for (const App& a : list) order.push_back(a.package);
    for (int k = 0; k < 10; ++k) feedOrder.push_back("com.maker.g" + std::to_string(k));
    EXPECT_NE(order, feedOrder);
    std::sort(order.begin(), order.end());
    // After sorting, equal packages would be neighbours, so finding no equal pair proves that the
    // shuffle repeated none.
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    auto cached = AppDataCache::read(cache());
    ASSERT_TRUE(cached);
    // Processjson has written the cache itself, and it reads back equal to the list in memory.
    EXPECT_EQ(*cached, *ads.Appdata());
}

TEST_F(FeedTest, AMalformedFeedEndsWithNoListAndNoCache) {
    const std::string good = appJson("1", "Good", "com.maker.good");
    // In the cases with a bad element a good one comes first, so keeping what was read before the
    // error would show. One bad element rejects the whole feed. The id 4294967296 is 2 to the
    // power 32, which would wrap to 0 if cut to 32 bits.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"appsads\": ["},
        {"no appsads", R"({"apps":[]})"},
        {"appsads not a list", R"({"appsads":{}})"},
        {"an element not an object", feedOf({good, "7"})},
        {"a key missing", feedOf({good, R"({"id":2,"name1":"N","packageName":"com.a.b","icon":"http://x"})"})},
        {"id not an integer", feedOf({good, appJson("\"two\"", "N", "com.a.b")})},
        {"id a fraction", feedOf({good, appJson("2.5", "N", "com.a.b")})},
        {"id beyond 32 bits", feedOf({good, appJson("4294967296", "N", "com.a.b")})},
        {"priority not an integer", feedOf({good, appJson("2", "N", "com.a.b", "http://x", "\"high\"")})},
        {"name null", feedOf({good, R"({"id":2,"name1":null,"packageName":"com.a.b","icon":"http://x","priority":1})"})},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        LoadListAds& ads = feedComponent("");
        EXPECT_FALSE(ads.Processjson(body));
        EXPECT_FALSE(ads.isListLoaded());
        EXPECT_EQ(ads.Appdata(), nullptr);
        // The folder is shared by the whole loop, so this also shows that no earlier case left a
        // file.
        EXPECT_FALSE(std::filesystem::exists(cache()));
        runtime.destroyNow(ads.gameObject());
    }
}

TEST_F(FeedTest, HostileFeedsNeverReachTheUrlOpener) {
    engine::UrlOpener::setMode(engine::UrlOpener::Mode::Record);
    // The record of opened links is shared by the process and may hold links from an earlier test.
    engine::UrlOpener::clearOpened();
    // The texts are pasted into JSON, so the quote case carries a backslash for the parser to
    // remove. The long one has 4 + 150 = 154 characters.
    const std::vector<std::pair<const char*, std::string>> packages = {
        {"space", "com.maker game"},
        {"quote", "com.maker\\\"game"},
        {"semicolon", "com.maker;rm -rf"},
        {"slash", "com/maker/game"},
        {"dot dot", "com..maker"},
        {"a scheme", "javascript:alert(1)"},
        {"leading dash", "-com.maker.game"},
        {"segment starting with a digit", "com.1maker"},
        {"trailing dot", "com.maker."},
        {"over 150 characters", "com." + std::string(150, 'a')},
        {"non-ASCII", "com.m\xc3\xa4ker"},
    };
    std::vector<std::string> apps;
    for (size_t k = 0; k < packages.size(); ++k) apps.push_back(appJson(std::to_string(k), "Bad", packages[k].second));
    apps.push_back(appJson("99", "Good", "com.maker.good_one"));
    LoadListAds& ads = feedComponent("");
    // A bad package drops just its own entry and the feed still counts as read, unlike a malformed
    // element, which ends the whole feed.
    ASSERT_TRUE(ads.Processjson(feedOf(apps)));
    ASSERT_EQ(ads.Appdata()->listApp.size(), 1u);  // only the sound one is listed
    EXPECT_EQ(ads.Appdata()->listApp.front().package, "com.maker.good_one");

    // Even handed straight to the links, none is opened on any platform.
    for (auto platform : {engine::RunningPlatform::Android, engine::RunningPlatform::IPhone, engine::RunningPlatform::Linux}) {
        engine::AppInfo::overridePlatform(platform);
        for (const auto& [name, package] : packages) {
            SCOPED_TRACE(name);
            std::string raw = package;
            // Without JSON in between, the name must hold the bare quote that the parser would
            // have produced.
            if (std::string_view(name) == "quote") raw = "com.maker\"game";
            // An empty link is expected on the iPhone and the desktop too, where links do not
            // contain the package at all.
            EXPECT_EQ(Sevice::GetAppLink(raw, true), "");
            EXPECT_EQ(Sevice::GetAppLink(raw, false), "");
            Sevice::OpenAppLink(raw);
        }
    }
    engine::AppInfo::clearPlatformOverride();
    EXPECT_TRUE(engine::UrlOpener::opened().empty());
}

TEST_F(FeedTest, AnOversizedFeedIsRefused) {
    LoadListAds& ads = feedComponent(server.url("/base/huge.txt"));
    waitUntil([&] { return adstest::logMentions("could not be fetched"); });
    // The wait ended on the general failure message, so the reason must have been logged by then.
    EXPECT_TRUE(adstest::logMentions("too large"));
    EXPECT_FALSE(ads.isListLoaded());
    EXPECT_FALSE(std::filesystem::exists(cache()));
}

TEST_F(FeedTest, ADamagedCacheReadsAsNothingAndTheFeedIsFetched) {
    const std::string sound = AppDataCache::encode(listOfDay(LoadListAds::today(), 3));
    std::string flipped = sound;
    // Flipping one bit always changes the byte; byte 20 lies behind the 16 bytes that the header
    // case keeps.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x40);
    std::string hugeCount = sound;
    // Sets all bits of the last four header bytes. The reader must refuse such a count instead of
    // trying to read that many apps.
    hugeCount[12] = hugeCount[13] = hugeCount[14] = hugeCount[15] = '\xff';
    std::string longText = AppDataCache::encode(listOfDay(LoadListAds::today(), 1));
    // Both a missing last byte and two extra ones must fail, so the length has to fit exactly. The
    // length 13 is spelled out because that literal starts with a zero byte and would otherwise be
    // taken as empty.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"one byte", "R"},
        {"header only", sound.substr(0, 16)},
        {"cut in an app", sound.substr(0, sound.size() / 2)},
        {"last byte missing", sound.substr(0, sound.size() - 1)},
        {"a byte flipped", flipped},
        {"a huge app count", hugeCount},
        {"another format", std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00", 13) + sound},
        {"text", "{\"appsads\": []}"},
        {"appended bytes", sound + "xx"},
    };
    server.setFeed(feedOf({appJson("1", "Fresh", "com.maker.fresh")}));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AppDataCache::decode(bytes));
        {
            // The inner block closes the file, so the bytes are on disk before read() opens it.
            // Each round writes anew because the fetch of the round before has replaced the cache.
            std::ofstream out(cache(), std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        EXPECT_FALSE(AppDataCache::read(cache()));
        const int before = server.feedHits();
        LoadListAds& ads = feedComponent(server.url("/base/game1.txt"));
        waitUntil([&] { return ads.isListLoaded(); });
        EXPECT_EQ(server.feedHits() - before, 1);
        EXPECT_EQ(ads.Appdata()->listApp.front().name, "Fresh");
        runtime.destroyNow(ads.gameObject());
    }
    // The undamaged bytes still decode, so the refusals above come from the damage.
    EXPECT_TRUE(AppDataCache::decode(sound));
}

TEST_F(FeedTest, TheCacheIsReplacedWholeThroughATemporaryFile) {
    AppData big = listOfDay(5, 40);
    // The given length carries the name past the zero byte inside it, so the cache must not end a
    // text there.
    big.listApp[3].name = std::string("Ünïcode \0 and NUL", 17);
    ASSERT_TRUE(AppDataCache::write(cache(), big));
    ASSERT_TRUE(AppDataCache::write(cache(), listOfDay(6, 2)));
    auto read = AppDataCache::read(cache());
    ASSERT_TRUE(read);
    // The second list is far shorter than the 40 apps before it; bytes left over from the old file
    // would make the cache unreadable.
    EXPECT_EQ(*read, listOfDay(6, 2));
    ASSERT_TRUE(AppDataCache::write(cache(), big));
    EXPECT_EQ(*AppDataCache::read(cache()), big);
    // Nothing but the cache and the store are left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    // A folder that cannot take the file: refused, logged, the old cache kept.
    EXPECT_FALSE(AppDataCache::write(dir.path() / "missing" / "store3.dat", big));
    // The parent folder does not exist and write() does not create it.
    EXPECT_TRUE(adstest::logMentions("cannot write the cache"));
}
