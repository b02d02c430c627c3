#include "engine/store/StoreTransaction.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/support/TempDir.h"

using engine::Log;
using engine::Storage;
using engine::StoreTransaction;

namespace {

// A storage with a few committed values; each test groups more writes on top and checks
// the outcome through the storage and through a second connection (what is on disk).
class StoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        ASSERT_TRUE(storage.open(path())) << storage.error();
        ASSERT_TRUE(save().setInt("mmm", 100));
        ASSERT_TRUE(prefs().setString("clclclc", "0"));
    }
    void TearDown() override { Log::setEcho(true); }

    std::string path() const { return (dir.path() / "temp3.es3").string(); }
    engine::SaveStore& save() { return storage.save("temp3.es3"); }
    engine::Preferences& prefs() { return storage.preferences(); }

    // The win routine's shape: a read-modify-write in the save file and a preference.
    void writeGroup() {
        ASSERT_TRUE(save().setInt("mmm", save().getInt("mmm", 0) + 50));
        ASSERT_TRUE(save().setInt("lv7", 3));
        ASSERT_TRUE(prefs().setString("clclclc", "8"));
        // Reads inside the scope see its own writes.
        EXPECT_EQ(save().getInt("mmm", 0), 150);
        EXPECT_EQ(prefs().getString("clclclc", ""), "8");
    }

    // Nothing of writeGroup() is left, neither on disk nor in what the storage reads or lists.
    void expectGroupAbsent() {
        EXPECT_EQ(save().getInt("mmm", 0), 100);
        EXPECT_FALSE(save().hasKey("lv7"));
        EXPECT_EQ(prefs().getString("clclclc", ""), "0");
        RawDatabase raw(path());
        EXPECT_EQ(raw.rowsWithKey("lv7"), 0);
        for (const auto& k : storage.writtenKeys()) EXPECT_NE(k.key, "lv7");
        EXPECT_EQ(storage.writtenKeys().at(0).value, engine::StoredValue(100));
    }

    testsupport::TempDir dir;
    Storage storage;
};

TEST_F(StoreTransactionTest, CommitStoresEveryWriteOfBothStores) {
    {
        StoreTransaction group(storage);
        writeGroup();
        // Not on disk until the commit: another connection still sees the old values.
        EXPECT_EQ(RawDatabase(path()).rowsWithKey("lv7"), 0);
        EXPECT_TRUE(group.commit());
        EXPECT_FALSE(group.commit());  // twice is misuse: logged, nothing happens
    }
    EXPECT_TRUE(Log::contains("store: commit() called twice on one transaction scope"));
    storage.close();
    ASSERT_TRUE(storage.open(path()));
    EXPECT_EQ(save().getInt("mmm", 0), 150);
    EXPECT_EQ(save().getInt("lv7", -1), 3);
    EXPECT_EQ(prefs().getString("clclclc", ""), "8");
}

TEST_F(StoreTransactionTest, LeavingTheScopeWithoutCommitRollsEverythingBack) {
    {
        StoreTransaction group(storage);
        writeGroup();
    }
    expectGroupAbsent();
    // The storage goes on normally afterwards.
    EXPECT_TRUE(save().setInt("after", 1));
    EXPECT_EQ(RawDatabase(path()).rowsWithKey("after"), 1);
}

// A statement failing mid-group, planted as a trigger by another connection. SQLite ends
// the three kinds differently (ABORT undoes the statement, FAIL keeps its partial effect,
// ROLLBACK ends the whole transaction itself); each must leave none of the group.
TEST_F(StoreTransactionTest, AnSqlErrorMidScopeRollsBackTheWholeGroup) {
    for (const char* kind : {"ABORT", "FAIL", "ROLLBACK"}) {
        SCOPED_TRACE(kind);
        RawDatabase raw(path());
        ASSERT_TRUE(raw.exec(std::string("DROP TRIGGER IF EXISTS refuse; CREATE TRIGGER refuse "
                                         "BEFORE INSERT ON preferences WHEN NEW.key = 'Music' "
                                         "BEGIN SELECT RAISE(") +
                             kind + ", 'refused by the test'); END;"));
        {
            StoreTransaction group(storage);
            writeGroup();
            EXPECT_FALSE(prefs().setInt("Music", 0));
            EXPECT_EQ(save().getInt("mmm", 0), 100);  // rolled back at once, not at scope end
            EXPECT_FALSE(save().setInt("later", 1));  // the rest of the group is refused
            EXPECT_FALSE(group.commit());
        }
        expectGroupAbsent();
        EXPECT_FALSE(save().hasKey("later"));
        EXPECT_TRUE(save().setInt("after", 1));  // usable again
    }
}

TEST_F(StoreTransactionTest, NestedScopesJoinTheOutermost) {
    {
        StoreTransaction outer(storage);
        ASSERT_TRUE(save().setInt("mmm", 150));
        {
            StoreTransaction inner(storage);
            ASSERT_TRUE(save().setInt("lv7", 3));
            EXPECT_TRUE(inner.commit());
        }
        // The inner commit stored nothing by itself.
        EXPECT_EQ(RawDatabase(path()).rowsWithKey("lv7"), 0);
        EXPECT_EQ(save().getInt("lv7", -1), 3);
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(RawDatabase(path()).rowsWithKey("lv7"), 1);
    EXPECT_EQ(storage.writtenKeys().back().key, "lv7");

    // An inner scope abandoned rolls back the whole group, the outer's writes included.
    {
        StoreTransaction outer(storage);
        ASSERT_TRUE(save().setInt("lv8", 1));
        {
            StoreTransaction inner(storage);
            ASSERT_TRUE(prefs().setInt("Rated", 1));
        }
        EXPECT_FALSE(save().hasKey("lv8"));
        EXPECT_FALSE(outer.commit());
    }
    RawDatabase raw(path());
    EXPECT_EQ(raw.rowsWithKey("lv8") + raw.rowsWithKey("Rated"), 0);
    // And the next group starts clean.
    StoreTransaction next(storage);
    EXPECT_TRUE(save().setInt("lv8", 2));
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(save().getInt("lv8", 0), 2);
}

TEST_F(StoreTransactionTest, ClosingInsideAScopeRollsBack) {
    {
        StoreTransaction group(storage);
        writeGroup();
        storage.close();
        EXPECT_FALSE(group.commit());
    }
    ASSERT_TRUE(storage.open(path()));
    EXPECT_EQ(save().getInt("mmm", 0), 100);
    EXPECT_FALSE(save().hasKey("lv7"));
}

}  // namespace
