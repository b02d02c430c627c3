// The whole game killed with SIGKILL at random moments while it books a win: after every
// kill the store must be sound and each bookkeeping step stored wholly or not at all.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

pid_t spawnGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {testsupport::gameBinary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

// The casual win of the first level books two steps: the level's stars with the next
// level's unlock and the star total, then the kill money with the lifetime kill counters.
TEST(GameKillTest, AKilledWinIsNeverHalfStored) {
    engine::Log::setEcho(false);
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/city_1_headshot.txt";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(100, 500);
    int starsStored = 0, moneyStored = 0, neither = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        testsupport::TempDir data;
        const pid_t pid = spawnGame({"--headless", "--data-dir", data.str(), "--level", "city_1", "--script",
                                     script, "--frames", "600"});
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
