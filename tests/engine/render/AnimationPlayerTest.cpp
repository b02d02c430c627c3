/*
 * Plays animation clips on one object and checks, after a known number of frames, what they have
 * written to transforms and sprites. The fixture puts the player and a sprite renderer on the same
 * object, and clip time moves on as a test steps the Runtime through frames. Log is shared state,
 * so the fixture mutes and clears it before a test and turns the echo back on afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimationClips.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() {
        Log::setEcho(false);
        Log::clear();
        root = &rt.createObject("Popup");
        player = &root->addComponent<AnimationPlayer>();
        sprite = &root->addComponent<SpriteRenderer>();
    }
    ~AnimationPlayerTest() override { Log::setEcho(true); }
    // With the default step of 0.05 s, four calls to rt.frame make 0.2 s; the time notes in the
    // tests count on this step.
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }

    Runtime rt;
    GameObject* root = nullptr;
    AnimationPlayer* player = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(AnimationPlayerTest, AppearClipZoomsAndFadesInThenEndsOnce) {
    player->addClip(AnimationClips::zoomIn("ShowPopup_Zoom", 0.3f));
    std::vector<std::string> ended;
    int wired = 0;
    player->setEndCallback([&](const std::string& name) { ended.push_back(name); });
    // The callback receives the clip's name while an onEnd listener takes no argument. Both are
    // recorded, because each must fire once for the same end.
    player->onEnd.addListener([&] { ++wired; });
    ASSERT_TRUE(player->play("ShowPopup_Zoom"));
    // play applies the first keys at once: scale and alpha are 0 before a frame has run, so the
    // popup cannot flash at full size.
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0.f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    frames(4);  // 0.2 s: overshooting towards 1.08, opaque
    EXPECT_GT(root->transform().localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
    EXPECT_TRUE(player->isPlaying("ShowPopup_Zoom"));
    // Eight frames make 0.4 s, past the clip's 0.3 s, so the overshoot has settled at exactly 1
    // and the end has been reported.
    frames(4);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ended, std::vector<std::string>{"ShowPopup_Zoom"});
    EXPECT_EQ(wired, 1);
}

TEST_F(AnimationPlayerTest, DisappearClipCanRunWhileTheGameIsPaused) {
    player->addClip(AnimationClips::fadeOut("HidePopup_AlphaHide", 0.2f));
    rt.setTimeScale(0.f);
    player->play("HidePopup_AlphaHide");
    frames(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.f);  // scaled time stands still
    player->unscaledTime = true;
    // The two paused frames added no clip time, so these two bring it to 0.1 s of 0.2 s, and alpha
    // is 1 - 0.1 / 0.2 = 0.5.
    frames(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    frames(3);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, SlotClipDrivesChildrenByPathAndSwapsSprites) {
    GameObject& image = rt.createObject("Image", root);
    auto& icon = image.addComponent<SpriteRenderer>();
    AnimationClip c;
    c.name = "slot";
    c.loop = true;
    AnimationKey k0, k1, s0, s1;
    k0.time = 0.f, k0.value = {0.f, 0.f};
    k1.time = 1.f, k1.value = {2.f, 4.f};
    s0.time = 0.f, s0.sprite = SpriteRef{"a"};
    s1.time = 0.5f, s1.sprite = SpriteRef{"b"};
    c.tracks.push_back({"Image", AnimatedProperty::Position, {k0, k1}});
    // Position is blended between keys, so 0.25 s gives x = 2 * 0.25 and y = 4 * 0.25. A sprite
    // holds until the next key is reached, so "a" stays up to 0.5 s.
    c.tracks.push_back({"Image", AnimatedProperty::Sprite, {s0, s1}});
    // A path that matches no child is logged by play, and the other tracks still run.
    c.tracks.push_back({"Missing", AnimatedProperty::Rotation, {k0}});
    player->addClip(c);
    int ends = 0;
    player->setEndCallback([&](const std::string&) { ++ends; });
    player->play("slot");
    EXPECT_TRUE(Log::contains("animation slot on /Popup: no object \"Missing\""));
    frames(5);  // 0.25 s
    EXPECT_NEAR(image.transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(image.transform().localPosition().y, 1.f, 1e-5f);
    EXPECT_EQ(icon.sprite().name, "a");
    frames(6);  // 0.55 s
    EXPECT_EQ(icon.sprite().name, "b");
    frames(10);  // 1.05 s: looped round
    // The last key sets the length to 1 s, so 1.05 s wraps to 0.05 s and x is 2 * 0.05 = 0.1.
    EXPECT_NEAR(image.transform().localPosition().x, 0.1f, 1e-4f);
    EXPECT_EQ(icon.sprite().name, "a");
    // Wrapping round does not count as an end, so a looping clip leaves the callback silent.
    EXPECT_EQ(ends, 0);
    // A target destroyed while the clip plays is skipped.
    rt.destroyNow(image);
    frames(2);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, UnknownClipLogsAndNothingPlays) {
    EXPECT_FALSE(player->play("Nope"));
    EXPECT_TRUE(Log::contains("animation clip not found: Nope on /Popup"));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, DefaultClipPlaysWhenEnabled) {
    GameObject& o = rt.createObject("Auto");
    // The object stays inactive until the player is set up, because automatic play starts on
    // enabling and needs the clip and its name by then.
    o.setActive(false);
    auto& p = o.addComponent<AnimationPlayer>();
    p.addClip(AnimationClips::pop("Pop"));
    p.defaultClip = "Pop";
    p.playAutomatically = true;
    o.setActive(true);
    EXPECT_TRUE(p.isPlaying("Pop"));
}

}  // namespace
