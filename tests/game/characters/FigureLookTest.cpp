#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Enemy.h"
#include "tests/game/characters/FigureFixture.h"

using namespace chartest;

namespace {

class FigureLookTest : public FigureTest {
protected:
    void SetUp() override {
        std::ifstream in(engine::Resources::generatedContentRoot() + "/manifest.json");
        if (!in) GTEST_SKIP() << "no generated art in " << engine::Resources::generatedContentRoot();
        manifest = nlohmann::json::parse(in);
    }

    // A named joint point of a part's picture, in the part's own space (mirrored with it).
    bool anchorOf(const engine::GameObject& part, const std::string& anchor, engine::Vec2& out) const {
        auto* r = part.getComponent<engine::SpriteRenderer>();
        if (!r) return false;
        std::string name = r->sprite().name.substr(r->sprite().name.find('/') + 1);
        const auto& sprites = manifest["sprites"];
        if (!sprites.contains(name) || !sprites[name]["anchorsPx"].contains(anchor)) return false;
        const auto& px = sprites[name]["anchorsPx"][anchor];
        out = {px[0].get<float>() / 100.f * (r->flipX ? -1.f : 1.f), px[1].get<float>() / 100.f};
        return true;
    }

    nlohmann::json manifest;
};

struct Link {
    const char* part;
    const char* anchor;       // on the part's own picture
    const char* parent;
    const char* parentAnchor; // on the picture of the part it hangs from
};
const Link kLinks[] = {
    {"Head", "neck", "Body", "neck"},
    {"handUpperL", "shoulder", "Body", "shoulderL"}, {"handUpperR", "shoulder", "Body", "shoulderR"},
    {"handLowerL", "elbow", "handUpperL", "elbow"},  {"handLowerR", "elbow", "handUpperR", "elbow"},
    {"LegUpperL", "hip", "Body", "hipL"},            {"LegUpperR", "hip", "Body", "hipR"},
    {"LegLowerL", "knee", "LegUpperL", "knee"},      {"LegLowerR", "knee", "LegUpperR", "knee"},
};

}  // namespace

// The joints sit where the pictures have their joint points, so limbs look attached: each
// hinge is at its part's own joint point, and that point meets the matching point of the
// part it hangs from (the whole-figure art turns the arms a little, hence a few pixels).
TEST_F(FigureLookTest, JointsSitOnThePicturesJointPoints) {
    for (const std::string& name : library.listTemplates()) {
        auto def = library.load(loadName(name));
        ASSERT_TRUE(def);
        engine::GameObject* figure = engine::Instantiator::instantiate(runtime, *def);
        if (!figure->getComponent<game::Enemy>()) {
            runtime.destroyNow(*figure);
            continue;
        }
        SCOPED_TRACE(name);
        for (const Link& link : kLinks) {
            SCOPED_TRACE(link.part);
            engine::GameObject* part = figure->find(link.part);
            engine::GameObject* parent = figure->find(link.parent);
            ASSERT_TRUE(part && parent);
            auto* hinge = part->getComponent<engine::HingeJoint2D>();
            ASSERT_TRUE(hinge);
            EXPECT_EQ(hinge->getConnectedBody(), parent->getComponent<engine::RigidBody2D>());
            engine::Vec2 own, theirs;
            ASSERT_TRUE(anchorOf(*part, link.anchor, own));
            ASSERT_TRUE(anchorOf(*parent, link.parentAnchor, theirs));
            EXPECT_LT(engine::Vec2::distance(hinge->anchor, own), 0.005f);
            engine::Vec2 a = part->transform().transformPoint(own);
            engine::Vec2 b = parent->transform().transformPoint(theirs);
            EXPECT_LT(engine::Vec2::distance(a, b), 0.06f);
        }
        runtime.destroyNow(*figure);
    }
}

// Draws the figures standing in a row, every picture found. With RICOCHET_FIGURE_SHEET set
// the frame is written there, to look at.
TEST_F(FigureLookTest, FiguresDrawWithEveryPictureFound) {
    auto& render = runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                            engine::OffscreenDevice::create(1280, 720));
    ASSERT_TRUE(render.device());
    engine::GameObject& cam = runtime.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.f, 0.4f, -10.f});
    cam.addComponent<engine::Camera>().orthographicSize = 2.6f;

    std::vector<std::string> figures;
    for (const std::string& name : library.listTemplates()) {
        auto def = library.load(loadName(name));
        if (engine::Instantiator::readRootComponent<game::Enemy>(runtime, *def)) figures.push_back(name);
    }
    ASSERT_GE(figures.size(), 19u);
    ground({0.f, -1.f}, {20.f, 0.4f});
    // Two rows of ten; the upper row hangs where it is put (the parts stand kinematic).
    for (size_t i = 0; i < figures.size(); ++i)
        spawn(figures[i], {-3.9f + 0.86f * static_cast<float>(i % 10), i < 10 ? 1.9f : 0.04f, 0.f});
    engine::Log::clear();
    seconds(0.7f);  // past the first blink: eyes open again
    engine::PixelBuffer frame;
    render.drawFrame(runtime);
    ASSERT_TRUE(render.device()->readPixels(frame));
    for (const std::string& line : engine::Log::lines()) ADD_FAILURE() << line;  // a missing picture logs
    if (const char* out = std::getenv("RICOCHET_FIGURE_SHEET")) {
        EXPECT_TRUE(frame.savePng(out));
    }
}
