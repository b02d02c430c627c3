/*
 * Checks the map catalogue: level names, searches, the step to the next level, the opening of the
 * first level, and a clock that starts from the Date header of an HTTP answer. Tests build their
 * catalogue with catalogue(), and the clock tests give it the address of a server on the local
 * machine. The answer comes from a worker thread, so these tests alternate frames with short
 * sleeps until the probe has heard an event or the server has counted a request. Only then do they
 * compare the clock with the date that was served.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "engine/store/Storage.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MapManager.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/TempDir.h"

#include "tests/support/MapMaker.h"

using namespace game;
using MapType = EnumState::MapType;

namespace {

using testsupport::makeMap;

// Keeps the payloads of "UpdateTime" in the order they arrive. An event without a payload is
// stored as "-", so it still counts as heard and ends a wait.
struct UpdateTimeProbe : engine::Component {
    std::vector<std::string> heard;
    void onEnable() override {
        EventManager::StartListening("UpdateTime", MyEvent::Listener::bind(*this, &UpdateTimeProbe::OnTime));
    }
    void OnTime(engine::GameObject*, const EventParam& p, const EventParam&) { heard.push_back(p.value_or("-")); }
};

// A time server on 127.0.0.1 that counts its requests. "/date" answers with one date
// the first time and the next day after; "/garbled" with a Date header that is no date.
class ClockServer {
public:
    // The two dates are exactly one day, 86400 s, apart. The tests allow a few seconds of ticking,
    // so a clock still running from the first date cannot pass for the second.
    static constexpr const char* kFirst = "Sun, 06 Nov 1994 08:49:37 GMT";
    static constexpr const char* kSecond = "Mon, 07 Nov 1994 08:49:37 GMT";

    ClockServer() {
        server_.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            // The counter is read before it is raised: the first request sees 0 and gets kFirst,
            // later ones get kSecond.
            res.set_header("Date", hits_++ == 0 ? kFirst : kSecond);
            res.set_content("ok", "text/plain");
        });
        server_.Get("/garbled", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_header("Date", "Someday, 99 Foo 19x4 25:61:00 GMT");
            res.set_content("ok", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known when url() is used. The
        // constructor then waits until the server runs, so neither a request nor stop() can come
        // too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ClockServer() {
        // stop() makes the listening call return, and only then can join() finish. Destroying a
        // thread that has not been joined would end the program.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits() const { return hits_; }

    // An address where nothing listens: a port bound a moment ago and let go.
    static std::string downUrl() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which asks the system for a free one. getsockname() then reads back
        // the number chosen, and closing the socket leaves that port without a listener.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), len);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        // The port is stored in network byte order and has to be turned round before it is
        // printed.
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/date";
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Atomic because the server's threads raise it while the test thread reads it.
    std::atomic<int> hits_{0};
};

class MapManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
        runtime.addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
        runtime.createObject("Events").addComponent<EventManager>();
        // The probe is there before a test calls catalogue(), so it does not miss the first event
        // of the clock.
        probe = &runtime.createObject("Probe").addComponent<UpdateTimeProbe>();
    }
    void TearDown() override {
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }
    // The middle casual map has no levels, which lets the tests step into an empty map. Casual
    // maps have ids 1 to 3, missions 202 and 203, hostage 900. The reference points into the
    // runtime, and a test may call this twice to imitate a later start.
    MapManager& catalogue(std::string timeServer = "") {
        runtime.beginBuild();
        auto& obj = runtime.createObject("MapManager");
        auto& m = obj.addComponent<MapManager>();
        m.listCalsual = {makeMap(MapType::CALSUAL, 1, "city", 3), makeMap(MapType::CALSUAL, 2, "soon", 0),
                         makeMap(MapType::CALSUAL, 3, "dock", 2)};
        m.listMision = {makeMap(MapType::MISSION, 202, "m1", 4), makeMap(MapType::MISSION, 203, "m2", 4)};
        m.Hostage = makeMap(MapType::HOSTAGE, 900, "G", 2);
        // Set before endBuild(), so the address is in place when the build is closed.
        m.timeServerUrl = std::move(timeServer);
        runtime.endBuild(obj);
        return m;
    }
    // The request runs on a worker thread in real time: frames alone may outrun it.
    void waitForClock() {
        // Gives up after 400 rounds, at least two seconds of real time and about 6.7 s of scene
        // time. It reports nothing itself; the caller's check of the probe then fails.
        for (int i = 0; i < 400 && probe->heard.empty(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Frames until `done`, in real time as well (the request runs on a worker thread).
    template <typename Done>
    void framesUntil(Done done) {
        // The condition is tested before the first frame, so nothing runs if it already holds.
        for (int i = 0; i < 400 && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    testsupport::TempDir dir;
    engine::Storage storage;
    // Outlives the runtime's HTTP client, so stopping it never waits on a kept-alive link.
    nettest::LocalServer server;
    // Declared before the runtime and therefore destroyed after it, so the HTTP client is gone
    // when this server stops.
    ClockServer clock;
    engine::Runtime runtime;
    UpdateTimeProbe* probe = nullptr;
};

}  // namespace

TEST_F(MapManagerTest, LevelNamesAndLookUps) {
    MapManager& m = catalogue();
    EXPECT_EQ(m.listCalsual[0].levels, (std::vector<std::string>{"city_1", "city_2", "city_3"}));
    EXPECT_TRUE(m.listCalsual[1].levels.empty());
    // Hostage levels count from 0 and include the number given, so 2 yields three names, while the
    // casual map with 3 starts at 1 and also yields three.
    EXPECT_EQ(m.Hostage.levels, (std::vector<std::string>{"G_0", "G_1", "G_2"}));

    EXPECT_EQ(m.FindMap("dock_2")->id, 3);
    EXPECT_EQ(m.FindMap("m2_1")->id, 203);
    EXPECT_FALSE(m.FindMap("G_1"));  // the hostage map is not searched
    EXPECT_EQ(m.FindMapByID(202)->type, MapType::MISSION);
    EXPECT_FALSE(m.FindMapByID(7));
    EXPECT_TRUE(m.isFristOfMap("city_1"));
    EXPECT_TRUE(m.isFristOfMap("m1_1"));
    EXPECT_FALSE(m.isFristOfMap("city_2"));
    EXPECT_TRUE(m.isEndOfMap("m2_4"));
    // A map without levels has no end, so even the name its first level would have is refused.
    EXPECT_FALSE(m.isEndOfMap("soon_1"));
    EXPECT_EQ(m.NextOfMap(m.listCalsual[2]), std::nullopt);  // never into the missions
    EXPECT_EQ(m.NextOfMap(m.listMision[0])->id, 203);
}

TEST_F(MapManagerTest, NextLevelWalksMapsAndMovesOnlyWhenAsked) {
    MapManager& m = catalogue();
    m.thisMap = m.listCalsual[0];
    EXPECT_EQ(m.NextLevel("city_1", false), "city_2");
    // "dock_1" exists in the catalogue, but the search stays within thisMap, here the city. "-1"
    // is the answer for no next level.
    EXPECT_EQ(m.NextLevel("dock_1", false), "-1");  // not in the current map
    EXPECT_EQ(m.NextLevel("city_3", true), "soon_1");  // the next map has no levels yet
    // With true the call only answers and thisMap stays on map 1. The same question with false
    // moves it to map 2.
    EXPECT_EQ(m.thisMap->id, 1);
    EXPECT_EQ(m.NextLevel("city_3", false), "soon_1");
    EXPECT_EQ(m.thisMap->id, 2);

    m.thisMap = m.listCalsual[2];
    EXPECT_EQ(m.NextLevel("dock_2", false), "-1");
    EXPECT_EQ(m.thisMap->id, 3);
    m.thisMap = m.listMision[1];
    EXPECT_EQ(m.NextLevel("m2_4", false), "-1");
    m.thisMap = m.listMision[0];
    EXPECT_EQ(m.NextLevel("m1_4", false), "m2_1");
    EXPECT_EQ(m.thisMap->id, 203);
}

TEST_F(MapManagerTest, AFreshInstallOpensTheFirstLevelOnce) {
    catalogue();
    frames(1);
    // -1 is the value read when no record exists, so 0 proves that the start wrote one.
    EXPECT_EQ(StoredKeys::levelRecord("city_1", -1).get(), 0);
    StoredKeys::levelRecord("city_1", -1).set(3);
    // Builds a second MapManager over the same store, so the opening step meets a level that
    // already holds 3.
    catalogue();  // a later start leaves a played level alone
    frames(1);
    EXPECT_EQ(StoredKeys::levelRecord("city_1", -1).get(), 3);
}

TEST_F(MapManagerTest, ClockComesFromTheDateHeaderAndTicksPerSecond) {
    MapManager& m = catalogue(server.url("/date"));
    waitForClock();
    ASSERT_EQ(probe->heard, (std::vector<std::string>{"loaded"}));
    // The server's GMT date, as local time, plus the seconds ticked since.
    auto gmt = engine::DateTime::parseHttpDate(server.kDate);
    ASSERT_TRUE(gmt);
    double ahead = (m.currentdate - gmt->toLocalFromUtc()).totalSeconds();
    EXPECT_GE(ahead, 0.0);
    // The clock may only run ahead of the served date, by the seconds ticked since the answer
    // came. The limit leaves room for a slow wait.
    EXPECT_LE(ahead, 6.0);
    engine::DateTime before = m.currentdate;
    frames(60);
    // 60 frames are one second, but the ticks are whole seconds and may fall on either side of the
    // two readings, so 0 to 2 passes.
    EXPECT_NEAR((m.currentdate - before).totalSeconds(), 1.0, 1.0);
}

TEST_F(MapManagerTest, WithoutADateTheClockCountsFromZero) {
    MapManager& m = catalogue(server.url("/plain"));  // answers, but with no Date header
    waitForClock();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"noload"}));
    EXPECT_TRUE(engine::Log::contains("currentdate is null "));
    frames(120);  // about two more seconds of scene time
    double since = (m.currentdate - engine::DateTime::zero()).totalSeconds();
    EXPECT_GE(since, 2.0);
    EXPECT_LE(since, 8.0);
    // One second per whole second of scene time, never more than one in a frame.
    engine::DateTime a = m.currentdate;
    // A third of a second can complete at most one whole second, so the clock either stands still
    // or moves by one.
    runtime.frame(1.f / 3);
    EXPECT_LE((m.currentdate - a).totalSeconds(), 1.0);
}

TEST_F(MapManagerTest, AServerThatIsDownLeavesTheClockCountingFromZero) {
    MapManager& m = catalogue(ClockServer::downUrl());
    waitForClock();
    // A refused connection ends in the same event and log line as an answer without a date.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"noload"}));
    EXPECT_TRUE(engine::Log::contains("currentdate is null "));
    EXPECT_LT((m.currentdate - engine::DateTime::zero()).totalSeconds(), 10.0);
}

TEST_F(MapManagerTest, ADateThatDoesNotParseChangesNothingAndRaisesNothing) {
    MapManager& m = catalogue(clock.url("/garbled"));
    auto& http = runtime.system<engine::HttpSystem>()->client();
    // Both conditions are needed. The count rises while the answer is still on its way, and the
    // pending count may be 0 before the request has gone out. The probe is no help, as no event is
    // expected.
    framesUntil([&] { return clock.hits() > 0 && http.pendingCount() == 0; });
    ASSERT_EQ(clock.hits(), 1);
    frames(2);  // the fetch routine resumes after the answer came
    // A header that is present but unreadable raises neither "loaded" nor "noload", unlike one
    // that is missing.
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_FALSE(engine::Log::contains("currentdate is null "));
    // Still the zero date-time, plus the seconds ticked.
    EXPECT_LT((m.currentdate - engine::DateTime::zero()).totalSeconds(), 10.0);
}

TEST_F(MapManagerTest, EveryResumeFetchesTheClockAgain) {
    MapManager& m = catalogue(clock.url("/date"));
    waitForClock();
    ASSERT_EQ(probe->heard, (std::vector<std::string>{"loaded"}));
    runtime.setAppPaused(true);
    frames(10);
    EXPECT_EQ(clock.hits(), 1);  // pausing asks nothing

    runtime.setAppPaused(false);
    // The probe still holds the entry from the first fetch, so the wait is for a second one.
    framesUntil([&] { return probe->heard.size() > 1; });
    EXPECT_EQ(clock.hits(), 2);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"loaded", "loaded"}));
    auto second = engine::DateTime::parseHttpDate(ClockServer::kSecond);
    ASSERT_TRUE(second);
    double ahead = (m.currentdate - second->toLocalFromUtc()).totalSeconds();
    // A clock still based on the first date would be about a day behind, near -86400, and fail
    // here.
    EXPECT_GE(ahead, 0.0);
    EXPECT_LE(ahead, 6.0);
}
