// The game's economy killed with SIGKILL at random moments of a purchase in the shop and
// of a product collected from the factory: after every kill the store is sound and each
// step is stored wholly or not at all (never the money without the character, never the
// product without its grenades).
//
// The writer is this test binary itself, started again with one test selected: a store
// must be opened after exec, never inherited through fork.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/store/Storage.h"
#include "engine/store/StoreTransaction.h"
#include "game/characters/Charactor.h"
#include "game/economy/PageShop.h"
#include "game/ui/DialogConfirmControl.h"
#include "tests/game/economy/FactoryFixture.h"
#include "tests/support/ProcessRun.h"

namespace {

constexpr const char* kStoreVariable = "RICOCHET_KILL_STORE";
constexpr const char* kJournalVariable = "RICOCHET_KILL_JOURNAL";
constexpr int kPrice = 500;   // the second character of the shipped list
constexpr int kGrenades = 5;  // the stock before each collect

// The state before each step, written as one group.
void armStore() {
    engine::StoreTransaction group(*engine::Storage::current());
    game::StoredKeys::money().set(kPrice);
    game::StoredKeys::playerUnlock(1).set(-1);
    game::StoredKeys::player().set(0);
    game::StoredKeys::grenades().set(kGrenades);
    group.commit();
}

class EconomyKillWriter : public economytest::FactoryScene {};

// Runs purchases and collects for ever, journalling each rolled amount before it is
// collected. Only runs when started by the kill test.
TEST_F(EconomyKillWriter, BooksPurchasesAndCollectsUntilKilled) {
    const char* store = std::getenv(kStoreVariable);
    const char* journal = std::getenv(kJournalVariable);
    if (!store || !journal) GTEST_SKIP() << "started by EconomyKillTest only";
    engine::Storage::setCurrent(nullptr);
    storage = std::make_unique<engine::Storage>();
    ASSERT_TRUE(storage->open(store)) << storage->error();
    engine::Storage::setCurrent(storage.get());
    std::ofstream out(journal, std::ios::app);
    for (;;) {
        armStore();
        menu->charactorManager->list[1].money = kPrice;  // the list remembers a purchase too
        auto* shop = openWith<game::PageShop>("Ovenbird/DialogShop", pageCanvas);
        ASSERT_TRUE(shop);
        frames(1);
        shop->Next();
        shop->Buy();
        frames(1);
        // The writer only drives the steps; what it checks is the parent's business, so
        // a round whose question did not open just goes on.
        for (auto* control : all<game::DialogConfirmControl>()) control->onConfirmPostYes();
        seconds(0.6f);
        shop->Back();
        frames(2);

        game::StoredKeys::grenades().set(kGrenades);
        if (game::DialogOpenProduct* product = collectFinished(game::Const::PRODUCT_GRENADE)) {
            out << product->rolledAmount() << std::endl;  // flushed before the collect starts
            product->Collect();
            seconds(0.5f);
        }
        closeFactory();
    }
}

pid_t spawnWriter(const std::string& store, const std::string& journal) {
    return testsupport::spawnQuietly("/proc/self/exe", {"--gtest_filter=EconomyKillWriter.*"},
                                     {std::string(kStoreVariable) + "=" + store,
                                      std::string(kJournalVariable) + "=" + journal});
}

int lastJournalled(const std::string& journal) {
    std::ifstream in(journal);
    int last = -1;
    for (int v; in >> v;) last = v;
    return last;
}

}  // namespace

TEST(EconomyKillTest, AKilledPurchaseOrCollectIsNeverHalfStored) {
    if (std::getenv(kStoreVariable)) GTEST_SKIP() << "this is the writer";
    testsupport::TempDir dir;
    const std::string store = (dir.path() / "temp3.es3").string();
    const std::string journal = (dir.path() / "journal.txt").string();
    {
        engine::Storage storage;
        ASSERT_TRUE(storage.open(store)) << storage.error();
        engine::Storage::setCurrent(&storage);
        armStore();
        engine::Storage::setCurrent(nullptr);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(60, 900);
    int bought = 0, collected = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::remove(journal.c_str());
        const pid_t pid = spawnWriter(store, journal);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);

        engine::Storage storage;
        ASSERT_TRUE(storage.open(store)) << storage.error();
        ASSERT_EQ(storage.integrityCheck(), "ok");
        engine::Storage::setCurrent(&storage);
        const int money = game::StoredKeys::money().get();
        const bool owned = game::StoredKeys::playerUnlock(1).get() == 0;
        const int grenades = game::StoredKeys::grenades().get();
        engine::Storage::setCurrent(nullptr);
        EXPECT_EQ(money, owned ? 0 : kPrice) << (owned ? "the character without its price" : "money gone, no character");
        const int rolled = lastJournalled(journal);
        EXPECT_TRUE(grenades == kGrenades || (rolled > 0 && grenades == kGrenades + rolled))
            << grenades << " grenades, last roll " << rolled;
        bought += owned;
        collected += grenades != kGrenades;
    }
    // Kills on both sides of each step, or the test proves little.
    EXPECT_GT(bought, 0);
    EXPECT_LT(bought, 200);
    EXPECT_GT(collected, 0);
    RecordProperty("bought", bought);
    RecordProperty("collected", collected);
}
