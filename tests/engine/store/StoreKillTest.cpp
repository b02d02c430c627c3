#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "engine/store/StoreTransaction.h"
#include "tests/support/TempDir.h"

using engine::Storage;

namespace {

constexpr const char* kKilledSaveFile = "temp3.es3";

// A text several pages long, different for each group, so that committing a group writes
// many pages to the log and a kill can land between them.
std::string padFor(int group) {
    return group == 0 ? std::string() : std::string(16000, static_cast<char>('a' + group % 26));
}

// The child: opens its own connection, then commits groups for ever. Each group adds 1 to
// two save counters and a preference counter and rewrites the padding text; once commit()
// has returned it reports the group's number (the new counter value) through the pipe.
[[noreturn]] void runWriter(const std::filesystem::path& path, int reportFd) {
    Storage storage;
    if (!storage.open(path)) _exit(2);
    auto& save = storage.save(kKilledSaveFile);
    auto& prefs = storage.preferences();
    for (;;) {
        engine::StoreTransaction group(storage);
        const int n = save.getInt("a", 0) + 1;
        if (!save.setInt("a", n) || !save.setString("pad", padFor(n)) ||
            !save.setInt("b", save.getInt("b", 0) + 1) ||
            !prefs.setInt("c", prefs.getInt("c", 0) + 1) || !group.commit())
            _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// A writer killed with SIGKILL at random moments, 250 times, each life 1 to 20 ms (some
// die while opening, most mid-group). After every kill the file must be sound, each group
// wholly stored or not at all, and no group reported committed may be missing.
TEST(StoreKillTest, SigkillNeverLosesACommittedGroupNorStoresHalfOfOne) {
    testsupport::TempDir dir;
    const auto path = dir.path() / kKilledSaveFile;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeUs(1000, 20000);

    int stored = 0;         // the counters' value after the previous kill
    int unreported = 0;     // kills during a commit's sync or before its report
    for (int kill = 0; kill < 250; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(lifeUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer gave up with exit code "
                                         << WEXITSTATUS(status) << " in life " << kill;
        int reported = stored;
        for (int n; read(fds[0], &n, sizeof n) == sizeof n;) reported = n;
        close(fds[0]);

        Storage storage;
        ASSERT_TRUE(storage.open(path)) << storage.error();
        ASSERT_EQ(storage.integrityCheck(), "ok") << "after kill " << kill;
        const int a = storage.save(kKilledSaveFile).getInt("a", 0);
        ASSERT_EQ(storage.save(kKilledSaveFile).getInt("b", 0), a) << "after kill " << kill;
        ASSERT_EQ(storage.preferences().getInt("c", 0), a) << "after kill " << kill;
        ASSERT_TRUE(storage.save(kKilledSaveFile).getString("pad", "") == padFor(a)) << "after kill " << kill;
        ASSERT_GE(a, reported) << "a reported group was lost, kill " << kill;
        ASSERT_LE(a, reported + 1) << "kill " << kill;  // at most the one being reported
        unreported += a == reported + 1;
        stored = a;
    }
    EXPECT_GT(stored, 250) << "the writers hardly committed anything: the test proves little";
    RecordProperty("groups", stored);
    RecordProperty("killsBeforeTheReport", unreported);
}

}  // namespace
