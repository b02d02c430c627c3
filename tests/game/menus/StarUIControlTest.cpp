/*
 * Times a row of three stars in simulated frames of 0.05 s: setStar() starts the entrance, and
 * shownAfter() moves the clock on and counts the stars switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/menus/StarUIControl.h"

using game::StarUIControl;

namespace {

struct StarRow : ::testing::Test {
    void SetUp() override {
        engine::TweenManager::of(runtime);
        auto& row = runtime.createObject("Stars");
        stars = &row.addComponent<StarUIControl>();
        for (engine::ObjectHandle* h : {&stars->s1, &stars->s2, &stars->s3}) *h = runtime.createObject("Star", &row).handle();
        stars->Reset();
        runtime.frame(0.f);
    }
    // Waits add up over successive calls, because the runtime keeps its clock between them.
    int shownAfter(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) runtime.frame(0.05f);
        int n = 0;
        for (engine::ObjectHandle h : {stars->s1, stars->s2, stars->s3}) n += runtime.get(h)->activeSelf();
        return n;
    }
    engine::Runtime runtime;
    StarUIControl* stars = nullptr;
};

}  // namespace

TEST_F(StarRow, StarsPopInHalfASecondApart) {
    struct Case {
        int num;
        int at1, at1_6, at2_2;  // stars shown after 1.05 s, 1.6 s and 2.2 s
    };
    // The samples fall at about 0.9, 1.05, 1.6 and 2.2 s after setStar(). Three stars read 0, 1,
    // 2, 3 there; a count of 4 shows none.
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}, Case{2, 1, 2, 2}, Case{3, 1, 2, 3}, Case{4, 0, 0, 0}}) {
        SCOPED_TRACE(c.num);
        stars->Reset();
        stars->setStar(c.num);
        EXPECT_EQ(shownAfter(0.9f), 0);
        EXPECT_EQ(shownAfter(0.15f), c.at1);
        EXPECT_EQ(shownAfter(0.55f), c.at1_6);
        EXPECT_EQ(shownAfter(0.6f), c.at2_2);
        shownAfter(1.2f);  // let the shakes finish
    }
}
