#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "game/core/StoredKeys.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/ItemSheepFarm.h"
#include "game/economy/MachineFactory.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace game;
using W = EnumState::WORKER_ID;

namespace {

// An internet time server on 127.0.0.1: every answer carries the Date header it is given.
class TimeServer {
public:
    TimeServer() {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_header("Date", date_);
            // The fixture's web client outlives this server: a kept link would hold its stop.
            res.set_header("Connection", "close");
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() {
        server_.stop();
        thread_.join();
    }
    void setDate(const engine::DateTime& utc) {
        std::lock_guard lock(mutex_);
        date_ = utc.toHttpDate();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::string date_ = "Sat, 14 Mar 2026 09:00:00 GMT";
    int port_ = 0;
    std::thread thread_;
};

// The factory against the catalogue's real clock: fetched from the time server on every
// resume, counting from the zero date-time while no fetch has succeeded.
class FactoryClockTest : public economytest::EconomyScene {
protected:
    void SetUp() override {
        EconomyScene::SetUp();
        game::EventManager::setTriggerObserver(
            [this](std::string_view name, const game::EventParam& p, const game::EventParam&) {
                if (name == "UpdateTime") clockNotices.push_back(p.value_or("-"));
            });
        maps->currentdate = engine::DateTime::zero();  // nothing fetched in this run yet
    }
    // The app comes back to the front: the catalogue asks the server (a worker thread).
    void resumeOnline() {
        maps->timeServerUrl = server.url();
        clockNotices.clear();
        runtime.setAppPaused(false);
        for (int i = 0; i < 400 && clockNotices.empty(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(clockNotices, std::vector<std::string>{"loaded"});
    }
    void openFactory() {
        page = openWith<DialogFactory>("Ovenbird/DialogFactory", pageCanvas);
        ASSERT_TRUE(page);
        frames(1);
    }
    void closeFactory() {
        page->Close();
        frames(1);
    }
    MachineFactory& machine() {
        for (MachineFactory* m : all<MachineFactory>())
            if (m->id == 1) return *m;
        return *all<MachineFactory>().front();
    }
    ItemSheepFarm& firstSlot() {
        for (ItemSheepFarm* s : all<ItemSheepFarm>())
            if (s->workerID == W::WORKER1) return *s;
        return *all<ItemSheepFarm>().front();
    }

    TimeServer server;  // outlives the runtime's web client
    DialogFactory* page = nullptr;
    std::vector<std::string> clockNotices;
    const engine::DateTime serverUtc = *engine::DateTime::fromFields(2026, 3, 14, 9, 0, 0);
};

TEST_F(FactoryClockTest, ARunStartedOnlineWaitsOfflineForTheClockAndThenCountsFromIt) {
    // Started in an earlier run, online: 30 minutes to go at the server's time.
    StoredKeys::working(W::WORKER1).set(true);
    StoredKeys::product(1).set(0);
    StoredKeys::machineTimeTarget(1).set(serverUtc.toLocalFromUtc().addSeconds(1800).toGeneralText());

    openFactory();
    // About two thousand years against the zero clock, shown through hours and minutes only.
    EXPECT_GT(machine().travelTimeSecond(), 2000.0 * 365 * 86400);
    const std::string offline = textOf(machine().btnTimeText);
    EXPECT_NE(offline.find('h'), std::string::npos) << offline;
    const double before = machine().travelTimeSecond();
    seconds(3.f);
    EXPECT_DOUBLE_EQ(before - machine().travelTimeSecond(), 3.0);  // one second per second
    EXPECT_FALSE(shown(machine().btnCollect));

    server.setDate(serverUtc.addSeconds(600));
    resumeOnline();
    EXPECT_NEAR(machine().travelTimeSecond(), 1200.0, 3.0);
    seconds(1.f);
    EXPECT_EQ(textOf(machine().btnTimeText).substr(0, 3), "19m");
}

TEST_F(FactoryClockTest, ARunStartedOfflineRestartsItsHourAfterARestartAndEndsOnceOnline) {
    StoredKeys::money().set(100);
    openFactory();
    firstSlot().add();
    EXPECT_DOUBLE_EQ(machine().travelTimeSecond(), 3600.0);
    EXPECT_EQ(StoredKeys::machineTimeTarget(1).get(), "01/01/0001 01:00:00");
    closeFactory();

    // Restarted, still offline: the clock counts from zero again.
    restartStore();
    maps->currentdate = engine::DateTime::zero().addSeconds(100);
    openFactory();
    EXPECT_NEAR(machine().travelTimeSecond(), 3500.0, 1.0);

    // The first fetch puts the end moment two thousand years in the past.
    server.setDate(serverUtc);
    resumeOnline();
    EXPECT_LT(machine().travelTimeSecond(), 0.0);
    frames(1);
    EXPECT_TRUE(shown(machine().btnCollect));
    EXPECT_TRUE(machine().product());
}

TEST_F(FactoryClockTest, ANoLoadNoticeChangesNothing) {
    StoredKeys::working(W::WORKER1).set(true);
    StoredKeys::machineTimeTarget(1).set(engine::DateTime::zero().addSeconds(900).toGeneralText());
    openFactory();
    const double left = machine().travelTimeSecond();
    game::EventManager::TriggerEvent("UpdateTime", nullptr, std::string("noload"));
    EXPECT_DOUBLE_EQ(machine().travelTimeSecond(), left);
}

}  // namespace
