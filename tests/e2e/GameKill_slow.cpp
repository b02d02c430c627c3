// The whole game killed with SIGKILL at random moments while it books a win: after every
// kill the store must be sound and each bookkeeping step stored wholly or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

}  // namespace

// The casual win of the first level books two steps: the level's stars with the next
// level's unlock and the star total, then the kill money with the lifetime kill counters.
TEST(GameKillTest, AKilledWinIsNeverHalfStored) {
    engine::Log::setEcho(false);
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/city_1_headshot.txt";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::vector<std::string> args = {"--headless", "--level", "city_1", "--script", script, "--frames", "600"};
    // Kill moments spread over one whole run as long as it takes on this machine, so some
    // land before the bookkeeping and some after it however fast the game starts.
    int runMs = 0;
    {
        testsupport::TempDir data;
        std::vector<std::string> whole = args;
        whole.insert(whole.end(), {"--data-dir", data.str()});
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(testsupport::runGame(whole).exitCode, 0);
        runMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start).count());
    }
    std::uniform_int_distribution<int> lifeMs(0, runMs + runMs / 5);
    int starsStored = 0, moneyStored = 0, neither = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        testsupport::TempDir data;
        std::vector<std::string> run = args;
        run.insert(run.end(), {"--data-dir", data.str()});
        const pid_t pid = testsupport::spawnQuietly(testsupport::gameBinary(), run);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        engine::Storage storage;
        if (!std::filesystem::exists(data.path() / "temp3.es3")) {
            ++neither;  // killed before the store was made
            continue;
        }
        ASSERT_TRUE(storage.open(data.path() / "temp3.es3")) << storage.error();
        ASSERT_EQ(storage.integrityCheck(), "ok");
        engine::SaveStore& save = storage.save("temp3.es3");
        const bool stars = save.getInt("lvcity_1", -1) == 3;
        EXPECT_EQ(save.hasKey("lvcity_2"), stars) << "stars without the unlock, or the other way";
        EXPECT_EQ(save.getInt("cruec", 0), stars ? 3 : 0) << "stars without the star total";
        const bool money = save.getInt("mmm", 0) == 10;
        EXPECT_EQ(save.getInt("hs", 0), money ? 1 : 0) << "money without the headshot count";
        EXPECT_EQ(save.getInt("ttlll", 0), money ? 1 : 0) << "money without the kill count";
        EXPECT_TRUE(stars || !money) << "the kill money is booked after the stars";
        starsStored += stars;
        moneyStored += money;
        neither += !stars && !money;
    }
    // Without kills on both sides of the bookkeeping the test would prove little.
    EXPECT_GT(neither, 0);
    EXPECT_GT(moneyStored, 0);
    RecordProperty("starsStored", starsStored);
    RecordProperty("moneyStored", moneyStored);
}
