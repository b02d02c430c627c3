/*
 * Checks the stored settings through a real store in a temporary folder. The fixture opens the
 * store and makes it the current one, which the StoredKeys accessors then use without being handed
 * it. One test reads defaults before anything is written; the other checks key texts and which
 * store a value lands in.
 */
#include <gtest/gtest.h>

#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "tests/support/TempDir.h"

using namespace game;

class StoredKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(storage.open(dir.path() / Const::FILECOMMON)) << storage.error();
        engine::Storage::setCurrent(&storage);
    }
    // Clears the current pointer while the storage member still exists, so it never dangles.
    void TearDown() override { engine::Storage::setCurrent(nullptr); }
    // Declared before storage, so it is destroyed after it.
    testsupport::TempDir dir;
    engine::Storage storage;
};

TEST_F(StoredKeysTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(StoredKeys::grenades().get(), 5);
    EXPECT_EQ(StoredKeys::rockets().get(), 5);
    EXPECT_EQ(StoredKeys::money().get(), 0);
    EXPECT_EQ(StoredKeys::unlockMisson().get(), 202);
    EXPECT_EQ(StoredKeys::music().get(), 1);
    EXPECT_EQ(StoredKeys::currentLevel().get(), "0");
    EXPECT_EQ(StoredKeys::sceneNext().get(), "MainMenu");
    // The default is the text "null", not an absent value.
    EXPECT_EQ(StoredKeys::machineTimeTarget(3).get(), "null");
    EXPECT_EQ(StoredKeys::playerUnlock(2).get(), -1);
    // Here the caller supplies the default.
    EXPECT_EQ(StoredKeys::levelRecord("7", -1).get(), -1);
    EXPECT_TRUE(StoredKeys::workerLock(EnumState::WORKER_ID::WORKER4, true).get());
}

TEST_F(StoredKeysTest, KeysAreBuiltFromNamesAndDigitsInTheRightStore) {
    EXPECT_EQ(StoredKeys::hostagesOfType(EnumState::EnemyType::HOSTAGE_MEN).key(), "hostageHOSTAGE_MEN");
    EXPECT_EQ(StoredKeys::workerLock(EnumState::WORKER_ID::WORKER1, true).key(), "LockWORKER1");
    EXPECT_EQ(StoredKeys::product(12).key(), "PROductkru12");
    EXPECT_EQ(StoredKeys::levelRecord("12", 0).key(), "lv12");

    StoredKeys::money().add(50);
    StoredKeys::money().add(25);
    StoredKeys::currentLevel().set("12");
    engine::SaveStore& save = storage.save(Const::FILECOMMON);
    // Reads the raw key, bypassing StoredKeys; 50 + 25 shows that the second add built on the
    // first.
    EXPECT_EQ(save.getInt("mmm", -1), 75);
    EXPECT_EQ(storage.preferences().getString("clclclc", ""), "12");
    EXPECT_FALSE(save.hasKey("clclclc"));  // a preference never lands in the save file
}
