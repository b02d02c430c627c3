/*
 * Draws the setting, ranking and rating dialogs and the touch effects offscreen, and checks them
 * by label size, pixel colour and particle count. The dialogs are drawn once per language, chosen
 * through the LANGUAGE environment variable. That variable belongs to the whole process, so the
 * fixture saves it before a test and restores it afterwards. Both tests also demand an empty
 * engine log, so a logged complaint fails them even if the picture looks right.
 */
#include <cstdlib>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/DialogRate.h"
#include "game/ui/TouchEffects.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/ui/ServiceDialogsFixture.h"
#include "tests/support/FrameShot.h"

using namespace game;

namespace {

// Draws the service dialogs offscreen in both languages; with RICOCHET_SHOTS set, also
// writes them there as PNG files to look at.
class ServiceDialogPicturesTest : public uitest::ServiceDialogsScene {
protected:
    // Device and camera share this size, so a point from worldToScreen can be used directly as a
    // pixel position in the buffer.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        ServiceDialogsScene::SetUp();
        // Copied into a string because a later setenv may invalidate the pointer from getenv. No
        // value means the variable was not set at all.
        if (const char* v = std::getenv("LANGUAGE")) savedLanguage = v;
        render = &runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                          engine::OffscreenDevice::create(kWidth, kHeight));
        render->setDrawEveryFrame(false);
        engine::GameObject& cam = runtime.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        auto& camera = cam.addComponent<engine::Camera>();
        camera.backgroundColor = engine::Color::fromBytes(96, 170, 220);
        camera.setPixelSize(kWidth, kHeight);
    }
    void TearDown() override {
        // A variable that did not exist before is removed again instead of being left with the
        // last test language.
        if (savedLanguage) setenv("LANGUAGE", savedLanguage->c_str(), 1);
        else unsetenv("LANGUAGE");
        ServiceDialogsScene::TearDown();
    }
    engine::PixelBuffer draw(const std::string& name) { return testsupport::drawShot(runtime, *render, name); }
    // Every label of the dialog that shows lies inside its own rect.
    void expectTextsFit(engine::GameObject& dialog) {
        for (engine::UiText* text : dialog.getComponentsInChildren<engine::UiText>(false)) {
            if (text->text().empty()) continue;
            // Extents are compared, not positions, for width and height apart and with one unit to
            // spare: a rect 200 wide accepts text up to 201.
            engine::Vec2 block = text->drawnBlock().max - text->drawnBlock().min;
            engine::Vec2 room = text->gameObject().getComponent<engine::UiRect>()->size();
            EXPECT_LE(block.x, room.x + 1.f) << text->gameObject().name() << ": \"" << text->text() << "\"";
            EXPECT_LE(block.y, room.y + 1.f) << text->gameObject().name() << ": \"" << text->text() << "\"";
        }
    }
    engine::GameObject* openSettled(const std::string& path) {
        engine::GameObject* o = DialogConfirm::openUnderCanvas(path);
        // 40 frames are 0.67 s, time for the opening to finish before a picture is taken. A null
        // from the open call is passed on to the caller.
        for (int i = 0; i < 40; ++i) runtime.frame(1.f / 60);
        return o;
    }
    // Much red, a good deal of green and little blue. The camera's background (96, 170, 220)
    // already fails on red, so a star that was not drawn does not count as lit.
    static bool brightGold(std::array<uint8_t, 4> p) { return p[0] > 230 && p[1] > 170 && p[2] < 120; }

    engine::RenderSystem* render = nullptr;
    std::optional<std::string> savedLanguage;
};

TEST_F(ServiceDialogPicturesTest, TheDialogsDrawFinishedInEnglishAndVietnamese) {
    // Stops here when there is no drawing device, since everything after this needs one.
    ASSERT_TRUE(render && render->device());
    for (const char* language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        setenv("LANGUAGE", language, 1);
        // Keeps the two languages' pictures apart, as in "DialogRate_4stars_en" and
        // "DialogRate_4stars_vi".
        const std::string suffix = std::string("_") + language;
        for (const char* path : {"Ovenbird/DialogSetting", "Ovenbird/DialogRanking"}) {
            SCOPED_TRACE(path);
            engine::GameObject* dialog = openSettled(path);
            ASSERT_TRUE(dialog);
            draw(dialog->name() + suffix);
            expectTextsFit(*dialog);
            // Removed at once so that it does not show in the next picture.
            runtime.destroyNow(*dialog);
        }

        DialogRate* rate = DialogRate::open(nullptr);
        ASSERT_TRUE(rate);
        frames(40);
        rate->onRatePress(4);
        frames(2);  // the second close button's label localizes on its first frame
        engine::PixelBuffer four = draw("DialogRate_4stars" + suffix);
        expectTextsFit(rate->gameObject());
        // Four stars lit in gold, the fifth dark.
        int lit = 0;
        for (auto* star : {&rate->star1, &rate->star2, &rate->star3, &rate->star4, &rate->star5}) {
            engine::WorldRect r = (*star)->gameObject().getComponent<engine::UiRect>()->worldRect();
            // Samples one pixel at the middle of the star's rect, half of min plus max, carried
            // from world to screen.
            engine::Vec2 c = engine::Camera::main()->worldToScreen((r.min + r.max) * 0.5f);
            if (brightGold(four.pixel(int(c.x), int(c.y)))) ++lit;
        }
        EXPECT_EQ(lit, 4);
        rate->onRatePress(2);
        // Two stars lead to feedback, so this press changes the panel and leaves the dialog open
        // for the next picture.
        rate->RateIt();
        rate->addTextToFeedback("more levels");
        draw("DialogRate_feedback" + suffix);
        expectTextsFit(rate->gameObject());
        runtime.destroyNow(rate->gameObject());
    }
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

TEST_F(ServiceDialogPicturesTest, TheTouchEffectsBurstVisibly) {
    // The effects are set well apart, so their bursts can be told from each other in the picture.
    TouchEffects::Touch({-3.f, 3.f, 0.f});
    TouchEffects::Touch2({3.f, 3.f, 0.f});
    TouchEffects::TouchMagic({0.f, -2.f, 0.f});
    // 6 frames are 0.1 s: late enough for particles to exist, early enough that they are not yet
    // gone.
    frames(6);
    engine::PixelBuffer frame = draw("TouchEffects");
    for (engine::ParticleSystem* burst : all<engine::ParticleSystem>()) EXPECT_GT(burst->particleCount(), 0u);
    // Three effects with two systems each make 6. This also guards the loop above, which would
    // pass with no systems at all.
    EXPECT_EQ(all<engine::ParticleSystem>().size(), 6u);  // a burst and a ring each
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

}  // namespace
