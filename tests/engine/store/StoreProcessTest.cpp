#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "engine/store/StoreTransaction.h"
#include "tests/support/TempDir.h"

using engine::Storage;
using engine::StoreTransaction;

namespace {

// Runs body in a child process and returns its exit code (-1 when it died otherwise).
// The child leaves with _exit, so no test framework or static teardown runs there.
pid_t spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}
int exitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two processes, each with its own connection opened after the fork (on a file neither
// created yet), add 1 to a save counter and a preference counter 500 times each inside
// transactions, and between groups make single writes of their own key outside any group
// (each its own transaction, so it waits for the other's lock as well). No write may fail
// and every update must survive the other process's: the counts are exact.
TEST(StoreProcessTest, TwoProcessesWritingTheSameStoreLoseNothing) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "data" / "temp3.es3";
    constexpr int kIncrements = 500;
    auto writer = [&](const std::string& own) {
        return [&path, own] {
            Storage storage;
            if (!storage.open(path)) return 2;
            auto& save = storage.save("temp3.es3");
            auto& prefs = storage.preferences();
            for (int i = 1; i <= kIncrements; ++i) {
                StoreTransaction group(storage);
                if (!save.setInt("mmm", save.getInt("mmm", 0) + 1) ||
                    !prefs.setInt("ttcalll", prefs.getInt("ttcalll", 0) + 1) || !group.commit())
                    return 3;
                if (!save.setInt(own, i)) return 4;
            }
            return 0;
        };
    };
    const pid_t a = spawn(writer("lvA"));
    const pid_t b = spawn(writer("lvB"));
    EXPECT_EQ(exitCode(a), 0);
    EXPECT_EQ(exitCode(b), 0);

    Storage storage;
    ASSERT_TRUE(storage.open(path)) << storage.error();
    EXPECT_EQ(storage.save("temp3.es3").getInt("mmm", 0), 2 * kIncrements);
    EXPECT_EQ(storage.preferences().getInt("ttcalll", 0), 2 * kIncrements);
    EXPECT_EQ(storage.save("temp3.es3").getInt("lvA", 0), kIncrements);
    EXPECT_EQ(storage.save("temp3.es3").getInt("lvB", 0), kIncrements);
    EXPECT_EQ(storage.integrityCheck(), "ok");
}

// A connection carried across fork() is refused in the child: reads give defaults, writes
// and groups store nothing, and opening a fresh connection there is refused too (SQLite's
// lock bookkeeping came along with the memory). The parent's connection is unharmed.
TEST(StoreProcessTest, AConnectionIsNeverUsedInAForkedChild) {
    testsupport::TempDir dir;
    Storage storage;
    ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
    auto& save = storage.save("temp3.es3");
    ASSERT_TRUE(save.setInt("mmm", 1));

    const pid_t child = spawn([&] {
        engine::Log::setEcho(false);
        const bool readRefused = save.getInt("mmm", 42) == 42;
        const bool writeRefused = !save.setInt("mmm", 7);
        StoreTransaction group(storage);
        const bool groupRefused = !storage.preferences().setInt("Music", 0) && !group.commit();
        size_t refusals = 0;
        for (const auto& line : engine::Log::lines())
            refusals += line.find("store connections never cross fork()") != std::string::npos;
        Storage fresh;
        const bool freshRefused = !fresh.open(dir.path() / "temp3.es3") &&
                                  fresh.error().find("forked while process") != std::string::npos;
        const bool reopenRefused = !storage.open(dir.path() / "temp3.es3");
        return readRefused && writeRefused && groupRefused && refusals == 1 && freshRefused &&
                       reopenRefused
                   ? 0
                   : 1;
    });
    EXPECT_EQ(exitCode(child), 0);
    EXPECT_EQ(save.getInt("mmm", 0), 1);
    EXPECT_FALSE(storage.preferences().hasKey("Music"));
    EXPECT_TRUE(save.setInt("mmm", 2));
    EXPECT_EQ(storage.integrityCheck(), "ok");
}

}  // namespace
