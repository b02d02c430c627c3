/*
 * Parses small JSON templates, instantiates them in a Runtime and checks that the render
 * components end up with the values written in the text. The fixture registers the component
 * types, and its build() takes the text through TemplateLibrary::parse and then
 * Instantiator::instantiate, turning parse errors into test failures. A test that expects errors
 * calls the library directly instead. Sprite names resolve to generated pictures, which the
 * fixture's SceneContent provides for the length of a test.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

// Something an animation's end event can be wired to.
struct Closer : Component {
    // A count and not a flag, so a test can tell one firing of the event from several.
    int closed = 0;
    void Close() { ++closed; }
    static void describe(TypeBuilder<Closer>& t) { t.op("Close", &Closer::Close); }
};

// Member order matters. The library is constructed from the registry, so the registry is declared
// before it. The content comes first and is therefore destroyed last: the runtime and its objects
// are gone before the content root is reset.
class RenderTemplateTest : public ::testing::Test {
protected:
    RenderTemplateTest() {
        Log::setEcho(false);
        // The log is shared by the whole process, so lines from an earlier test could otherwise
        // satisfy a Log::contains() check here.
        Log::clear();
        registerRenderTypes(registry);
        registry.add<Closer>("Closer");
    }
    ~RenderTemplateTest() override { Log::setEcho(true); }

    // Returns null when the text gives no definition, so callers assert on the result before they
    // use it. Errors are reported even if a definition comes back.
    GameObject* build(const std::string& text) {
        std::vector<std::string> errors;
        def = library.parse("T", "T.json", text, errors);
        for (auto& e : errors) ADD_FAILURE() << e;
        return def ? Instantiator::instantiate(rt, *def) : nullptr;
    }

    rendertest::SceneContent content;
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    Runtime rt;
    // Shares ownership of the definition from the latest build(); the next build() replaces it.
    std::shared_ptr<const TemplateDef> def;
};

TEST_F(RenderTemplateTest, RenderComponentsReadTheirFieldsFromFiles) {
    GameObject* root = build(R"({
      "name": "Level", "components": [
        {"type": "Camera", "orthographicSize": 6, "backgroundColor": "#102030"},
        {"type": "CameraShake", "presets": [{"name": "hit", "duration": 0.2, "strength": 0.1, "falloff": "EaseOut"}]}],
      "children": [
        {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "sprites/brick", "drawMode": "Tiled",
                                          "size": [4, 1], "tileMultiplier": 2, "color": [1, 0, 0, 0.5],
                                          "flipY": true, "sortingOrder": 3}]},
        {"name": "Ground", "components": [{"type": "MeshRenderer", "sprite": "sprites/grass", "tiled": true,
                                            "vertices": [[0, 0], [2, 0], [0, 2]], "triangles": [0, 1, 2]}]},
        {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "startWidth": 0.1,
                                          "useWorldSpace": false}]},
        {"name": "Label", "components": [{"type": "TextRenderer", "text": "Hi", "fontSize": 20, "alignment": "Left"}]}
      ]})");
    ASSERT_TRUE(root);
    auto* cam = root->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.f);
    // The hex text is read as byte pairs: 10, 20 and 30 become red 0x10, green 0x20 and blue 0x30.
    EXPECT_EQ(cam->backgroundColor, Color::fromBytes(0x10, 0x20, 0x30));
    auto* shake = root->getComponent<CameraShake>();
    ASSERT_EQ(shake->presets.size(), 1u);
    EXPECT_EQ(shake->presets[0].falloff, ShakeFalloff::EaseOut);
    EXPECT_FLOAT_EQ(shake->presets[0].frequency, 25.f);  // the default where the file says nothing

    auto* wall = root->find("Wall")->getComponent<SpriteRenderer>();
    ASSERT_TRUE(wall->image());
    // An image alone proves little, since a placeholder is an image too; this shows that the brick
    // picture itself was found.
    EXPECT_FALSE(wall->image()->isPlaceholder());
    EXPECT_EQ(wall->drawMode, SpriteDrawMode::Tiled);
    // A tiled sprite takes its rectangle from the "size" field, 4 x 1 units, and not from the 40 x
    // 20 pixel picture.
    EXPECT_EQ(wall->localRect().size(), Vec2(4.f, 1.f));
    EXPECT_TRUE(wall->flipY);
    EXPECT_EQ(wall->sortingOrder, 3);

    auto* ground = root->find("Ground")->getComponent<MeshRenderer>();
    EXPECT_TRUE(ground->tiled());
    // Cells of 0.32 units over a right triangle with legs of 2: split into many pieces.
    EXPECT_GT(ground->preparedTriangleCount(), 20u);

    auto* rope = root->find("Rope")->getComponent<LineRenderer>();
    // The first point has two numbers and the second has three; both forms are accepted as
    // positions.
    EXPECT_EQ(rope->positionCount(), 2u);
    EXPECT_FALSE(rope->useWorldSpace);
    EXPECT_EQ(root->find("Label")->getComponent<TextRenderer>()->text(), "Hi");
    EXPECT_EQ(root->find("Label")->getComponent<TextRenderer>()->alignment, TextAlignment::Left);
}

TEST_F(RenderTemplateTest, ParticlePresetGivesWhatTheFileLeavesOut) {
    // "bursts" sorts before "preset" and "startColor" after it: the key order does not matter.
    GameObject* root = build(R"({"name": "Sparks", "components": [
        {"type": "ParticleSystem", "startColor": [0, 0, 1, 1], "preset": "sparks", "bursts": [{"time": 0, "count": 3}],
         "randomSeed": 9, "playOnAwake": false}]})");
    ASSERT_TRUE(root);
    auto* ps = root->getComponent<ParticleSystem>();
    ParticleSettings sparks = ParticlePresets::sparks();
    EXPECT_EQ(ps->settings.startColor, Color(0, 0, 1, 1));
    // The list in the file replaces the preset's bursts instead of adding to them, so exactly one
    // entry remains.
    ASSERT_EQ(ps->settings.bursts.size(), 1u);
    EXPECT_EQ(ps->settings.bursts[0].count, 3);
    // The file does not mention this field, so it is compared with a fresh copy of the preset and
    // not with a literal.
    EXPECT_FLOAT_EQ(ps->settings.speedMax, sparks.speedMax);
    EXPECT_TRUE(ps->settings.additive);
    EXPECT_FALSE(ps->isPlaying());

    // An unknown preset name must get through parsing, because build() would fail the test on a
    // parse error. It is logged at instantiation, with the path of the new object, whose name has
    // gained " (Copy)".
    build(R"({"name": "Odd", "components": [{"type": "ParticleSystem", "preset": "glitter"}]})");
    EXPECT_TRUE(Log::contains("particle preset not found: glitter (on /Odd (Copy))"));
}

TEST_F(RenderTemplateTest, AnimationClipsAndTheirEndEventComeFromTheFile) {
    GameObject* root = build(R"({"name": "Toast", "components": [
        {"type": "Closer"},
        {"type": "SpriteRenderer", "sprite": "sprites/crate"},
        {"type": "AnimationPlayer", "defaultClip": "HidePopup_AlphaHide", "playAutomatically": true,
         "onEnd": ["@:Closer.Close"],
         "clips": [{"name": "HidePopup_AlphaHide", "tracks": [
            {"property": "Alpha", "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0], "interpolation": "Step"}]}]}]}]})");
    ASSERT_TRUE(root);
    auto* player = root->getComponent<AnimationPlayer>();
    ASSERT_EQ(player->clips.size(), 1u);
    // The clip states no length; it is the time of the last key.
    EXPECT_FLOAT_EQ(player->clips[0].duration(), 0.5f);
    EXPECT_TRUE(player->isPlaying("HidePopup_AlphaHide"));
    // 40 frames of 1/60 s make about 0.67 s, which passes the clip's end at 0.5 s and leaves some
    // frames over in which a repeated end event would show up.
    for (int i = 0; i < 40; ++i) rt.frame(1.f / 60.f);
    EXPECT_EQ(root->getComponent<Closer>()->closed, 1);
    // The value of the last key stays on the sprite after the clip has ended.
    EXPECT_FLOAT_EQ(root->getComponent<SpriteRenderer>()->color.a, 0.f);
}

TEST_F(RenderTemplateTest, BadRenderFieldsAreLoadErrors) {
    // Calls parse() directly, because build() would turn these expected errors into failures.
    std::vector<std::string> errors;
    auto bad = library.parse("Bad", "Bad.json",
                             R"({"name": "B", "components": [{"type": "SpriteRenderer", "drawMode": "Sliced"},
                                   {"type": "ParticleSystem", "shape": "Star"}]})",
                             errors);
    EXPECT_FALSE(bad);
    // One error for "Sliced" and one for "Star": parsing goes on after the first bad field, so an
    // author sees both at once.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
