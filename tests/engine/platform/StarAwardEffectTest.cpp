#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/StarAwardEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/FrameStep.h"

using namespace engine;

namespace {

using testsupport::kFrame;

class StarAwardEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        root = &runtime.createObject("Stars");
        for (int i = 1; i <= 3; ++i) {
            GameObject& star = runtime.createObject("Star" + std::to_string(i), root);
            star.transform().setLocalScale({0.8f, 0.8f, 1.f});
            star.addComponent<SpriteRenderer>().setSprite("sprites/star_filled");
        }
        effect = &root->addComponent<StarAwardEffect>();
        effect->emptySprite = {"sprites/star_empty"};
        effect->fullSprite = {"sprites/star_filled"};
        // A result dialog pauses the game: the effect runs on real time.
        runtime.setTimeScale(0.f);
    }
    void TearDown() override { Log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    GameObject& star(int i) { return *root->child(size_t(i - 1)); }
    // 'F' full, 'e' empty, '-' hidden, per star.
    std::string looks() {
        std::string s;
        for (int i = 1; i <= 3; ++i) {
            GameObject& o = star(i);
            if (!o.activeSelf()) s += '-';
            else s += o.getComponent<SpriteRenderer>()->sprite().name == "sprites/star_filled" ? 'F' : 'e';
        }
        return s;
    }

    Runtime runtime;
    GameObject* root = nullptr;
    StarAwardEffect* effect = nullptr;
};

TEST_F(StarAwardEffectTest, EarnedStarsPopInTurnAndTheRestStayEmpty) {
    effect->show(2, 0.2f);
    EXPECT_EQ(looks(), "Fee");  // star 1 at once
    EXPECT_LT(star(1).transform().localScale().x, 0.1f);  // popping in from nothing
    frames(11);                 // 0.183 s
    EXPECT_EQ(looks(), "Fee");
    frames(2);                  // 0.217 s: star 2 came within a frame of 0.2 s
    EXPECT_EQ(looks(), "FFe");
    frames(60);
    EXPECT_EQ(looks(), "FFe");  // star 3 stays empty
    EXPECT_EQ(effect->shownCount(), 2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(star(i).transform().localScale(), Vec3(0.8f, 0.8f, 1.f)) << i;
}

TEST_F(StarAwardEffectTest, RestartReplaysFromTheStartEvenMidRun) {
    effect->show(3, 0.2f);
    frames(30);
    ASSERT_EQ(looks(), "FFF");
    effect->restart();
    EXPECT_EQ(looks(), "Fee");
    frames(6);  // mid-run (0.1 s), and again
    effect->restart();
    frames(9);  // 0.15 s into the new run: the old run's 0.2 s mark has passed, nothing shows
    EXPECT_EQ(looks(), "Fee");
    frames(4);
    EXPECT_EQ(looks(), "FFe");
    frames(12);
    EXPECT_EQ(looks(), "FFF");
    frames(30);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(star(i).transform().localScale(), Vec3(0.8f, 0.8f, 1.f)) << i;
}

TEST_F(StarAwardEffectTest, CountsAndListsOfStars) {
    struct Case {
        const char* name;
        int count;
        float delay;
        bool withEmptySprite;
        const char* shownAtOnce;
    };
    const Case cases[] = {
        {"no delay: all at once", 3, 0.f, true, "FFF"},
        {"no stars earned", 0, 0.2f, true, "eee"},
        {"more than there are", 7, 0.f, true, "FFF"},
        {"without an empty picture unearned stars hide", 1, 0.f, false, "F--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect->emptySprite = c.withEmptySprite ? SpriteRef{"sprites/star_empty"} : SpriteRef{};
        effect->show(c.count, c.delay);
        EXPECT_EQ(looks(), c.shownAtOnce);
    }

    // An explicit list names the stars in its own order; a child left out of it is left
    // alone (star 2 is still hidden from the case before).
    effect->emptySprite = {"sprites/star_empty"};
    effect->stars = {star(3).handle(), star(1).handle()};
    effect->show(1, 0.f);
    EXPECT_EQ(looks(), "e-F");
}

TEST_F(StarAwardEffectTest, InactiveEffectShowsItsEndStateAtOnce) {
    root->setActive(false);
    effect->show(2, 0.5f);
    EXPECT_EQ(looks(), "FFe");
    EXPECT_EQ(star(2).transform().localScale(), Vec3(0.8f, 0.8f, 1.f));  // no pop
}

}  // namespace
