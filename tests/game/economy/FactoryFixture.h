#pragma once
// The shipped factory page over the economy scene, shared by the factory tests.
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/DialogOpenProduct.h"
#include "game/economy/ItemSheepFarm.h"
#include "game/economy/MachineFactory.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economytest {

using W = game::EnumState::WORKER_ID;
using game::Const;
using game::DialogFactory;
using game::DialogOpenProduct;
using game::ItemSheepFarm;
using game::MachineFactory;
using game::StoredKeys;

// The shipped factory page, opened as the main menu opens it. Machine 1 has levels priced
// 1000, 2000, 5000, its first slot (WORKER1) open and its second (WORKER2) closed at 1000.
class FactoryScene : public EconomyScene {
protected:
    DialogFactory* openFactory() {
        factory = openWith<DialogFactory>("Ovenbird/DialogFactory", pageCanvas);
        EXPECT_TRUE(factory);
        frames(1);
        return factory;
    }
    void closeFactory() {
        factory->Close();
        frames(1);
        factory = nullptr;
    }
    MachineFactory& machine(int id = 1) {
        for (MachineFactory* m : all<MachineFactory>())
            if (m->id == id) return *m;
        ADD_FAILURE() << "no machine " << id;
        return *all<MachineFactory>().front();
    }
    ItemSheepFarm& slot(W id) {
        for (ItemSheepFarm* s : all<ItemSheepFarm>())
            if (s->workerID == id) return *s;
        ADD_FAILURE() << "no slot " << static_cast<int>(id);
        return *all<ItemSheepFarm>().front();
    }
    std::string timeText(int id = 1) { return textOf(machine(id).btnTimeText); }
    DialogOpenProduct* productDialog() {
        auto found = all<DialogOpenProduct>();
        return found.empty() ? nullptr : found.back();
    }
    // Seconds until the stored end moment of machine id, on the catalogue's clock.
    double storedSecondsLeft(int id = 1) {
        auto end = engine::DateTime::parseGeneral(StoredKeys::machineTimeTarget(id).get());
        return end ? (*end - maps->currentdate).totalSeconds() : -1e9;
    }
    // A run of machine 1 as the store holds it: worker 1 in, `left` seconds to go.
    void storeRun(double left, int product = Const::PRODUCT_MONEY) {
        StoredKeys::working(W::WORKER1).set(true);
        StoredKeys::machineProgress(1).set(true);
        StoredKeys::machineTimeTarget(1).set(maps->currentdate.addSeconds(left).toGeneralText());
        StoredKeys::product(1).set(product);
    }
    // Runs a finished machine 1 to its product dialog, with the roll done.
    DialogOpenProduct* collectFinished(int product, int level = 0) {
        StoredKeys::machineLevel(1).set(level);
        storeRun(-5, product);
        openFactory();
        frames(2);
        EXPECT_TRUE(shown(machine().btnCollect));
        machine().collect();
        seconds(1.f);  // the opening animation ends: the amount is rolled
        return productDialog();
    }

    DialogFactory* factory = nullptr;
};

}  // namespace economytest
