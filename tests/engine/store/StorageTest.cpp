#include "engine/store/Storage.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTransaction.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/support/TempDir.h"

using engine::Log;
using engine::Preferences;
using engine::SaveStore;
using engine::Storage;
using engine::StoredValue;

namespace {

constexpr const char* kSaveFile = "temp3.es3";

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t logLinesContaining(std::string_view text) {
    size_t n = 0;
    for (const auto& line : Log::lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Writes through the typed setter the value's type selects; reads back the same way with
// a default that differs from the expected value, so a lost write cannot pass. Store is
// SaveStore or Preferences, which share the typed interface.
template <class Store>
bool put(Store& store, const std::string& key, const StoredValue& v) {
    switch (v.index()) {
        case 0: return store.setInt(key, std::get<int>(v));
        case 1: return store.setBool(key, std::get<bool>(v));
        case 2: return store.setFloat(key, std::get<float>(v));
        default: return store.setString(key, std::get<std::string>(v));
    }
}
template <class Store>
StoredValue get(const Store& store, const std::string& key, const StoredValue& expected) {
    switch (expected.index()) {
        case 0: return store.getInt(key, ~std::get<int>(expected));
        case 1: return StoredValue(std::in_place_type<bool>, store.getBool(key, !std::get<bool>(expected)));
        case 2: return store.getFloat(key, std::get<float>(expected) == 1.f ? 2.f : 1.f);
        default: return store.getString(key, std::get<std::string>(expected) + "#");
    }
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    // Inside a folder that does not exist yet: open() makes it.
    std::filesystem::path dbPath() const { return dir.path() / "data" / kSaveFile; }

    testsupport::TempDir dir;
};

// Every type at its edges, keys and texts that would break string-built SQL: written, read
// back in the same session, then again after close and reopen.
TEST_F(StorageTest, EveryTypeRoundTripsAndSurvivesReopen) {
    const std::vector<std::pair<std::string, StoredValue>> cases = {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"bool.true", true},
        {"bool.false", false},
        {"float.tenth", 0.1f},
        {"float.negative", -3.25e-7f},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.vietnamese", std::string("Tiếng Việt: bắn súng")},
        {"string.nul", std::string("a\0b", 3)},
        {"string.long", std::string(100000, 'x')},
        {"it's'; DROP TABLE save_values; --", std::string("'); DELETE FROM preferences; --")},
        {"", std::string("the empty key is a key")},
    };
    // The save file and the preferences each get the whole table, in their own tables.
    auto check = [&](Storage& storage, bool justWritten) {
        auto run = [&](auto& store, const char* which) {
            for (const auto& [key, value] : cases) {
                SCOPED_TRACE(std::string(which) + " '" + key + "'");
                if (justWritten) {
                    ASSERT_TRUE(put(store, key, value));
                }
                EXPECT_TRUE(store.hasKey(key));
                EXPECT_EQ(get(store, key, value), value);
            }
        };
        run(storage.save(kSaveFile), "save");
        run(storage.preferences(), "preferences");
    };
    {
        Storage storage;
        ASSERT_TRUE(storage.open(dbPath())) << storage.error();
        check(storage, true);
    }
    Storage storage;
    ASSERT_TRUE(storage.open(dbPath())) << storage.error();
    check(storage, false);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(StorageTest, AbsentKeysGiveTheDefaultAndStoresAreSeparate) {
    Storage storage;
    ASSERT_TRUE(storage.open(dbPath()));
    auto& save = storage.save(kSaveFile);
    auto& prefs = storage.preferences();
    EXPECT_EQ(save.getInt("lv1", -1), -1);
    EXPECT_EQ(save.getBool("Working", true), true);
    EXPECT_EQ(save.getFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(save.getString("MachineTimeTarget0", "null"), "null");
    EXPECT_FALSE(save.hasKey("lv1"));
    EXPECT_EQ(prefs.getString("sceneNext", "MainMenu"), "MainMenu");

    // The same key in another save file, or in the preferences, is another value.
    ASSERT_TRUE(save.setInt("k", 1));
    ASSERT_TRUE(storage.save("other.es3").setInt("k", 2));
    ASSERT_TRUE(prefs.setInt("k", 3));
    EXPECT_EQ(save.getInt("k", 0), 1);
    EXPECT_EQ(storage.save("other.es3").getInt("k", 0), 2);
    EXPECT_EQ(prefs.getInt("k", 0), 3);
    EXPECT_EQ(&storage.save(kSaveFile), &save);  // one object per name, stable
    // Overwrite replaces; the type may change with it.
    ASSERT_TRUE(save.setString("k", "now text"));
    EXPECT_EQ(save.getString("k", ""), "now text");
    EXPECT_TRUE(Log::lines().empty());
}

// A value read as another type gives the default and one log line per key, however often
// it is read; int and bool are distinct types.
TEST_F(StorageTest, ReadWithAnotherTypeGivesTheDefaultAndLogsOnce) {
    Storage storage;
    ASSERT_TRUE(storage.open(dbPath()));
    auto& save = storage.save(kSaveFile);
    ASSERT_TRUE(save.setInt("mmm", 1));
    EXPECT_EQ(save.getBool("mmm", false), false);
    EXPECT_EQ(save.getString("mmm", "d"), "d");
    EXPECT_EQ(save.getFloat("mmm", 9.f), 9.f);
    EXPECT_EQ(save.getInt("mmm", 0), 1);
    EXPECT_EQ(logLinesContaining("'mmm'"), 1u);
    ASSERT_TRUE(save.setBool("flag", true));
    EXPECT_EQ(save.getInt("flag", 7), 7);
    EXPECT_EQ(logLinesContaining("'flag'"), 1u);

    // A row changed behind our back (type tag says int, value is text) reads as malformed.
    RawDatabase raw(dbPath().string());
    ASSERT_TRUE(raw.exec("UPDATE save_values SET value = 'abc' WHERE key = 'mmm'"));
    EXPECT_EQ(save.getInt("mmm", 5), 5);
    EXPECT_EQ(logLinesContaining("malformed"), 0u);  // already logged for this key
    ASSERT_TRUE(raw.exec("INSERT INTO preferences VALUES ('big', 0, 1099511627776)"));
    EXPECT_EQ(storage.preferences().getInt("big", 4), 4);  // beyond int: default, no wrap
    EXPECT_EQ(logLinesContaining("malformed int"), 1u);
}

TEST_F(StorageTest, WrittenKeysListEachKeyOnceWithItsFinalValue) {
    Storage storage;
    ASSERT_TRUE(storage.open(dbPath()));
    auto& save = storage.save(kSaveFile);
    save.setInt("mmm", 10);
    storage.preferences().setString("clclclc", "3");
    save.setInt("mmm", 25);
    save.setBool("Working1", true);
    EXPECT_FALSE(save.setFloat("nan", std::nanf("")));  // refused, so not listed
    save.getInt("read.only", 0);                         // reads are not writes

    const auto& keys = storage.writtenKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].store, "save");
    EXPECT_EQ(keys[0].file, kSaveFile);
    EXPECT_EQ(keys[0].key, "mmm");
    EXPECT_EQ(keys[0].value, StoredValue(25));
    EXPECT_EQ(keys[1].store, "preferences");
    EXPECT_EQ(keys[1].file, "");
    EXPECT_EQ(keys[1].value, StoredValue(std::string("3")));
    EXPECT_EQ(engine::storedTypeName(keys[1].value), std::string("string"));
    EXPECT_EQ(keys[2].value, StoredValue(true));
    EXPECT_EQ(logLinesContaining("NaN"), 1u);

    // A new open is a new run of records; the values themselves stay on disk.
    ASSERT_TRUE(storage.open(dbPath()));
    EXPECT_TRUE(storage.writtenKeys().empty());
    EXPECT_EQ(storage.save(kSaveFile).getInt("mmm", 0), 25);
}

TEST_F(StorageTest, CurrentStorageClearsItselfWhenDestroyed) {
    EXPECT_EQ(Storage::current(), nullptr);
    {
        Storage storage;
        Storage::setCurrent(&storage);
        EXPECT_EQ(Storage::current(), &storage);
    }
    EXPECT_EQ(Storage::current(), nullptr);
}

// Each bad path: open() fails with a message naming the problem, nothing crashes, the
// stores then log and return defaults, and what was at the path is left byte for byte.
TEST_F(StorageTest, BadPathsFailWithAClearErrorAndTouchNothing) {
    namespace fs = std::filesystem;
    auto writeFile = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    // A real database with a damaged page in the middle.
    const fs::path damaged = dir.path() / "damaged.es3";
    {
        Storage storage;
        ASSERT_TRUE(storage.open(damaged));
        engine::StoreTransaction group(storage);
        for (int i = 0; i < 3000; ++i)
            storage.save(kSaveFile).setString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(group.commit());
    }
    {
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3 + 8);
        f << std::string(3000, '\x5a');
    }
    writeFile(dir.path() / "plain-file", "not a folder");
    writeFile(dir.path() / "garbage.es3", "{\"money\": 1000000, \"this is\": \"not sqlite\"}\n");
    writeFile(dir.path() / "tiny.es3", "SQL");
    fs::create_directory(dir.path() / "folder.es3");

    struct Case {
        fs::path path;
        const char* error;
    };
    const Case cases[] = {
        {dir.path() / "plain-file" / "data" / kSaveFile, "cannot create the data folder"},
        {dir.path() / "folder.es3", "is not a file"},
        {dir.path() / "garbage.es3", "is not a save database; it was left untouched"},
        {dir.path() / "tiny.es3", "is not a save database"},
        {damaged, "is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const bool existed = fs::is_regular_file(c.path);
        const std::string before = existed ? readBytes(c.path) : "";
        Log::clear();
        Storage storage;
        EXPECT_FALSE(storage.open(c.path));
        EXPECT_FALSE(storage.isOpen());
        EXPECT_NE(storage.error().find(c.error), std::string::npos) << storage.error();
        EXPECT_TRUE(Log::contains(storage.error()));
        EXPECT_EQ(storage.save(kSaveFile).getInt("mmm", 7), 7);
        EXPECT_FALSE(storage.save(kSaveFile).setInt("mmm", 8));
        EXPECT_FALSE(storage.preferences().setInt("Music", 0));
        if (existed) {
            EXPECT_EQ(readBytes(c.path), before);
        }
        if (c.path != damaged) {
            EXPECT_FALSE(fs::exists(c.path.string() + "-wal"));
        }
    }
}

// Runs body in a forked child that, when this process is root, first takes the ids of the
// unprivileged user "nobody", so folder and file permissions bind it as they bind a player.
// Returns what body returned (empty for success), "skip: ..." when the ids cannot be
// dropped, or how the child failed.
std::string runUnprivileged(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe() failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        std::string out;
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            out = "skip: cannot drop root privileges here";
        else
            out = body();
        const bool sent = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += " (the child did not finish normally)";
    return out;
}

// A data folder the player cannot write: empty, holding a database (whose write-ahead log
// cannot be made beside it), or writable but holding a read-only database. Each is refused
// with a message that says what to check, and the folder is left as it was.
TEST_F(StorageTest, UnwritableDataFolderFailsToOpen) {
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
    const auto empty = dir.path() / "empty";
    const auto full = dir.path() / "full";
    const auto readOnlyFile = dir.path() / "read-only-file";
    fs::create_directory(empty);
    for (const auto& folder : {full, readOnlyFile}) {
        Storage storage;
        ASSERT_TRUE(storage.open(folder / kSaveFile));
        ASSERT_TRUE(storage.save(kSaveFile).setInt("mmm", 5));
    }
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(empty, readOnly);
    fs::permissions(full, readOnly);
    fs::permissions(readOnlyFile, fs::perms::all);
    fs::permissions(readOnlyFile / kSaveFile, fs::perms::owner_read | fs::perms::group_read |
                                              fs::perms::others_read);

    const std::string outcome = runUnprivileged([&] {
        std::string failures;
        for (const auto& folder : {empty, full, readOnlyFile}) {
            const auto before = std::distance(fs::directory_iterator(folder), {});
            Storage storage;
            if (storage.open(folder / kSaveFile)) {
                failures += folder.filename().string() + ": opened; ";
                continue;
            }
            if (storage.error().find("check that the file and its folder can be written") ==
                std::string::npos)
                failures += folder.filename().string() + ": unclear error: " + storage.error() + "; ";
            if (std::distance(fs::directory_iterator(folder), {}) != before)
                failures += folder.filename().string() + ": files were added; ";
            if (storage.save(kSaveFile).getInt("mmm", 0) != 0)
                failures += folder.filename().string() + ": read without an open store; ";
        }
        return failures;
    });
    fs::permissions(empty, fs::perms::owner_all);
    fs::permissions(full, fs::perms::owner_all);
    if (outcome.rfind("skip: ", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
}

}  // namespace
