/*
 * Draws sprites and text whose files are missing or unreadable, and checks that each failure ends
 * in one log line and something visible on screen. The fixture builds a small offscreen device and
 * a camera, and a test draws by calling drawAndRead and then looks at the pixels and at the log.
 * Since Log keeps its lines between cases, the loops clear it before each case and destroy their
 * objects after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

// Counts lines rather than asking whether one exists, because a message repeated per object or per
// frame must make the test fail.
long linesContaining(const std::string& part) {
    const auto& lines = Log::lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Looks for the placeholder's colour anywhere in the frame, so its position does not matter. The
// limits leave some slack for blending and filtering at the edges.
bool hasMagenta(const PixelBuffer& p) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            auto c = p.pixel(x, y);
            if (c[0] > 240 && c[1] < 20 && c[2] > 240) return true;
        }
    return false;
}

class MissingAssetTest : public ::testing::Test {
protected:
    MissingAssetTest() {
        Log::setEcho(false);
        Log::clear();
        auto& rs = rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, OffscreenDevice::create(120, 120));
        // Runtime frames then pass without drawing, and a picture is produced when a test asks for
        // it.
        rs.setDrawEveryFrame(false);
        GameObject& cam = rt.createObject("Camera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        cam.addComponent<Camera>().orthographicSize = 1.f;
    }
    ~MissingAssetTest() override { Log::setEcho(true); }

    // Members are destroyed in reverse order, so content outlives rt and the objects in it.
    rendertest::SceneContent content;
    Runtime rt;
};

TEST_F(MissingAssetTest, MissingOrBrokenPictureGivesOneLineAndAPlaceholder) {
    struct Case {
        const char* sprite;
        const char* line;
    } cases[] = {
        {"sprites/not-there", "sprite not found: sprites/not-there"},
        {"sprites/broken", "sprite sprites/broken cannot be read"},
        {"../outside", "sprite not found: ../outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Log::clear();
        std::vector<GameObject*> made;
        // Three renderers share one name and live through three frames and a draw. One log line in
        // total shows that a failure is remembered by name and not looked up and reported again.
        for (int i = 0; i < 3; ++i) {
            GameObject& o = rt.createObject("Bad");
            o.addComponent<SpriteRenderer>().setSprite(c.sprite);
            made.push_back(&o);
        }
        for (int i = 0; i < 3; ++i) rt.frame(1.f / 60.f);
        PixelBuffer frame = rendertest::drawAndRead(rt);
        EXPECT_EQ(linesContaining(c.line), 1);
        // The whole log holds a single line, so the failure must not set off a second message with
        // another wording.
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(hasMagenta(frame));
        auto* s = made[0]->getComponent<SpriteRenderer>();
        ASSERT_TRUE(s->image());
        EXPECT_TRUE(s->image()->isPlaceholder());
        // The placeholder has a size of its own, so code that measures the sprite does not get
        // zero.
        EXPECT_GT(s->spriteSize().x, 0.f);
        // Leftover objects would put magenta into the next case's frame and let it pass wrongly.
        for (GameObject* o : made) rt.destroyNow(*o);
    }
}

TEST_F(MissingAssetTest, EmptySpriteDrawsNothingAndSaysNothing) {
    GameObject& o = rt.createObject("Empty");
    auto& s = o.addComponent<SpriteRenderer>();
    s.setSprite("");
    PixelBuffer frame = rendertest::drawAndRead(rt);
    EXPECT_FALSE(hasMagenta(frame));
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(s.spriteSize(), Vec2{});
}

TEST_F(MissingAssetTest, MissingOrBrokenFontFallsBackToTheDefaultFace) {
    // The fallback face comes from the machine, so without one the test is skipped rather than
    // failed.
    if (FontLibrary::resolve("").empty()) GTEST_SKIP() << "no system font installed";
    std::filesystem::create_directories(content.root() / "fonts");
    // This file is found by name but fails when read, which is a different path from a missing
    // one. The temporary stream closes at the end of the statement, so the text is on disk before
    // the font is loaded.
    std::ofstream(content.root() / "fonts" / "Broken.ttf") << "this is no font";
    struct Case {
        const char* font;
        const char* line;
    } cases[] = {
        {"NoSuchFace", "font not found: NoSuchFace, using the default face"},
        {"Broken", "font Broken cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        Log::clear();
        GameObject& o = rt.createObject("Label");
        auto& t = o.addComponent<TextRenderer>();
        t.font = FontRef{c.font};
        t.setText("Hello");
        t.fontSize = 30;
        for (int i = 0; i < 3; ++i) rendertest::drawAndRead(rt);
        t.fontSize = 31;  // another size of the same face: no second line
        PixelBuffer frame = rendertest::drawAndRead(rt);
        EXPECT_EQ(linesContaining(c.line), 1);
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_GT(t.texture().width(), 0);
        bool lit = false;
        // Row 60 is the middle of the 120 pixel frame. One bright pixel anywhere along it is
        // enough, as the letter shapes depend on the installed font.
        for (int x = 0; x < frame.width(); ++x) lit = lit || frame.pixel(x, 60)[0] > 128;
        EXPECT_TRUE(lit) << "the text is drawn in the fallback face";
        // The label has to go before the next case, or its text could light the row for a font
        // that draws nothing.
        rt.destroyNow(o);
    }
}

}  // namespace
