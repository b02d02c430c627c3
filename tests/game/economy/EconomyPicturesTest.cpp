#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PixelBuffer.h"
#include "game/core/StoredKeys.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/DialogOpenProduct.h"
#include "game/economy/MachineFactory.h"
#include "game/economy/PageShop.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/DialogConfirmControl.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/support/FrameShot.h"
#include "tests/support/GameTestWorld.h"

using namespace game;
using W = EnumState::WORKER_ID;

namespace {

// Draws the economy's screens as a player sees them; with RICOCHET_SHOTS set, also writes
// them there as PNG files to look at.
class EconomyPicturesTest : public economytest::EconomyScene {
protected:
    bool drawsFrames() const override { return true; }
    engine::PixelBuffer draw(const std::string& name) { return testsupport::drawShot(runtime, *render, name); }
    // The share of pixels inside a UI element's rectangle that pass `match`.
    template <typename Match>
    float shareOf(const engine::PixelBuffer& frame, engine::WorldRect r, Match match) {
        engine::Camera* camera = engine::Camera::main();
        engine::Vec2 a = camera->worldToScreen(r.min), b = camera->worldToScreen(r.max);
        int n = 0, every = 0;
        for (int y = std::max(0, int(std::min(a.y, b.y))); y < std::min(frame.height(), int(std::max(a.y, b.y))); ++y)
            for (int x = std::max(0, int(std::min(a.x, b.x))); x < std::min(frame.width(), int(std::max(a.x, b.x))); ++x, ++every)
                if (match(frame.pixel(x, y))) ++n;
        return every ? float(n) / float(every) : 0.f;
    }
    engine::WorldRect rectOf(engine::GameObject& o) { return o.getComponent<engine::UiRect>()->worldRect(); }
};

TEST_F(EconomyPicturesTest, TheFactoryShowsItsMachinesInEveryState) {
    ASSERT_TRUE(render && render->device());
    StoredKeys::money().set(12850);
    // Machine 1 producing with one worker at level 2; machine 2 finished with grenades;
    // machine 3 untouched (both slots closed).
    StoredKeys::machineLevel(1).set(1);
    StoredKeys::working(W::WORKER1).set(true);
    StoredKeys::machineTimeTarget(1).set(maps->currentdate.addSeconds(2765).toGeneralText());
    StoredKeys::workerLock(W::WORKER3, true).set(false);
    StoredKeys::working(W::WORKER3).set(true);
    StoredKeys::product(2).set(1);
    StoredKeys::machineTimeTarget(2).set(maps->currentdate.addSeconds(-60).toGeneralText());
    auto* page = openWith<DialogFactory>("Ovenbird/DialogFactory", pageCanvas);
    ASSERT_TRUE(page);
    seconds(2.5f);
    engine::PixelBuffer shot = draw("Factory");

    MachineFactory *producing = nullptr, *finished = nullptr;
    for (MachineFactory* m : all<MachineFactory>()) {
        if (m->id == 1) producing = m;
        if (m->id == 2) finished = m;
    }
    ASSERT_TRUE(producing && finished);
    EXPECT_EQ(textOf(producing->btnTimeText), "46m 2s");
    // The collect button is drawn green; the countdown on its dark badge.
    auto green = [](auto p) { return p[1] > 170 && p[0] < 150 && p[2] < 150; };
    EXPECT_GT(shareOf(shot, rectOf(*runtime.get(finished->btnCollect)), green), 0.3f);
    auto dark = [](auto p) { return p[0] < 90 && p[1] < 90 && p[2] < 110; };
    EXPECT_GT(shareOf(shot, rectOf(*runtime.get(producing->btnTime)), dark), 0.3f);

    finished->collect();
    seconds(1.5f);
    engine::PixelBuffer opened = draw("ProductDialog");
    auto* dialog = all<DialogOpenProduct>().front();
    ASSERT_TRUE(dialog);
    // The rolled amount is drawn, large and dark, over the panel.
    EXPECT_GT(shareOf(opened, rectOf(*runtime.get(dialog->txtGrenade)), dark), 0.008f);
}

TEST_F(EconomyPicturesTest, TheShopShowsTheCharacterOnItsStage) {
    ASSERT_TRUE(render && render->device());
    StoredKeys::money().set(800);
    auto* page = openWith<PageShop>("Ovenbird/DialogShop", pageCanvas);
    ASSERT_TRUE(page);
    frames(1);
    page->Next();
    seconds(0.5f);
    engine::PixelBuffer shot = draw("Shop");
    // The figure stands over the page: its colours, not the page's, around the stand point.
    engine::Vec3 stand = runtime.get(page->pos)->transform().position();
    engine::WorldRect around{{stand.x - 0.4f, stand.y - 0.4f}, {stand.x + 0.4f, stand.y + 0.6f}};
    runtime.get(page->preview()->handle())->setActive(false);
    engine::PixelBuffer empty = draw("Shop_empty");
    int differing = 0, every = 0;
    engine::Camera* camera = engine::Camera::main();
    engine::Vec2 a = camera->worldToScreen(around.min), b = camera->worldToScreen(around.max);
    for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y)
        for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x, ++every)
            if (shot.pixel(x, y) != empty.pixel(x, y)) ++differing;
    EXPECT_GT(float(differing) / float(std::max(every, 1)), 0.2f);

    page->Buy();
    seconds(0.5f);
    draw("Shop_confirm");
}

}  // namespace

namespace {

// The shipped main scene with the factory and the shop opened from the menu, as the game
// runs them: the pages stand in for the menu's screen and dialogs show above them.
class MainSceneEconomyTest : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        ASSERT_TRUE(openStore("temp3.es3"));
        runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        render = &runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                          engine::OffscreenDevice::create(540, 960));
        render->setDrawEveryFrame(false);
        useSceneFiles();
        ASSERT_TRUE(runtime.openScene("MainMenu"));
        frames(1);
        menu = game::MainMenu::instane();
        ASSERT_TRUE(menu);
    }
    engine::TemplateRef page(const std::string& path) { return {path, library.load(path)}; }
    engine::PixelBuffer draw(const std::string& name) { return testsupport::drawShot(runtime, *render, name); }

    engine::RenderSystem* render = nullptr;
    game::MainMenu* menu = nullptr;
};

TEST_F(MainSceneEconomyTest, ThePagesCoverTheMenuAndTheirDialogsShowAboveThem) {
    engine::GameObject* panel = runtime.get(menu->menuPanel);
    ASSERT_TRUE(panel && panel->activeSelf());
    menu->DialogFactory = page("Ovenbird/DialogFactory");
    menu->Factory();
    frames(2);
    EXPECT_FALSE(panel->activeSelf());
    auto* factory = runtime.findObjectOfType<DialogFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->gameObject().parent(), runtime.find("Canvas"));
    const engine::PixelBuffer plain = draw("MainScene_Factory");
    game::DialogConfirm::showAlertCoin();
    frames(20);
    const engine::PixelBuffer alerted = draw("MainScene_Factory_alert");
    // The alert's dim darkens the page: the centre of the screen is darker than before.
    auto luma = [](std::array<uint8_t, 4> p) { return p[0] * 3 + p[1] * 6 + p[2]; };
    EXPECT_LT(luma(alerted.pixel(270, 60)), luma(plain.pixel(270, 60)) * 3 / 4);
    runtime.findObjectOfType<game::DialogConfirmControl>()->onConfirmPostNo();
    factory->Close();
    frames(2);
    EXPECT_TRUE(panel->activeSelf());

    menu->DialogShop = page("Ovenbird/DialogShop");
    menu->Shop();
    frames(40);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(game::PageShop::instane());
    EXPECT_TRUE(game::PageShop::instane()->preview());
    draw("MainScene_Shop");
    game::PageShop::instane()->Back();
    frames(2);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
