/*
 * Runs the game core's shared helpers against tables of inputs and expected results, from number
 * abbreviation and rounding to enum names. These need no engine state. The camera shake test does:
 * the helper receives just an enum value, so a runtime with a camera and its shake component must
 * exist before the call, and the test then reads the outcome from that component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/AbbrevationUtility.h"
#include "game/core/EnumState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "game/core/Funstions.h"

using namespace game;

TEST(AbbrevationUtility, FloorsToTheLargestFittingSuffix) {
    struct Case {
        float number;
        const char* plain;
        const char* from10k;
    };
    // Amounts are cut, not rounded: 1999 gives "1K". The second form keeps values below 10000 in
    // full, and -50000 too, though the first form shortens it to "-50K".
    const Case cases[] = {
        {0.f, "0", "0"},
        {999.f, "999", "999"},
        {1000.f, "1K", "1000"},
        {1999.f, "1K", "1999"},
        {9999.f, "9K", "9999"},
        {10000.f, "10K", "10K"},
        {2500000.f, "2M", "2M"},
        {3e9f, "3B", "3B"},
        {12.5f, "12.5", "12.5"},
        {-50000.f, "-50K", "-50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.plain);
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber_10000K(c.number), c.from10k);
    }
}

TEST(Funstions, AngleBetweenVector2IsSignedByHeight) {
    struct Case {
        engine::Vec2 to;
        float degrees;
    };
    // Degrees count from the positive x axis; straight left is 180, not -180.
    const Case cases[] = {{{1, 0}, 0.f}, {{0, 1}, 90.f}, {{0, -1}, -90.f}, {{-1, 0}, 180.f},
                          {{1, 1}, 45.f}, {{-1, -1}, -135.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Starting at (2, 3) instead of the origin proves that both points count: {0, 1} becomes
        // (2, 4), still 90 degrees.
        EXPECT_NEAR(Funstions::AngleBetweenVector2({2, 3}, engine::Vec2{2, 3} + c.to), c.degrees, 1e-3f);
    }
}

TEST(Funstions, RoundingAndParsing) {
    // 1.26 doubled is 2.52, which rounds to 3 and halves to 1.5.
    EXPECT_FLOAT_EQ(Funstions::RoundToNearestHalf(1.26f), 1.5f);
    EXPECT_FLOAT_EQ(Funstions::RoundToNearestHalf(0.25f), 0.f);  // 0.5 ties to even 0
    EXPECT_FLOAT_EQ(Funstions::RoundToNearestHalf(0.75f), 1.f);  // 1.5 ties to even 2
    // 2.25 is exact in binary, so 22.5 is a true tie and goes to even 22.
    EXPECT_FLOAT_EQ(Funstions::RoundFloat1Decimal(2.25f), 2.2f);
    EXPECT_FLOAT_EQ(Funstions::RoundFloat2Decimal(1.005f), 1.f);  // 1.005 is just below in binary
    EXPECT_FLOAT_EQ(Funstions::RoundFloat3Decimal(-3.14159f), -3.142f);

    // Spaces around the number are accepted, but a trailing letter rejects the whole text instead
    // of yielding 12. Failure gives 0, the same as a real zero.
    EXPECT_EQ(Funstions::ConvestToInt("42"), 42);
    EXPECT_EQ(Funstions::ConvestToInt(" -7 "), -7);
    EXPECT_EQ(Funstions::ConvestToInt("12a"), 0);
    EXPECT_EQ(Funstions::ConvestToInt(""), 0);

    // Sizes, not signs: a fast fall is moving.
    EXPECT_TRUE(Funstions::checkMoving({0.05f, -3.f}));
    EXPECT_TRUE(Funstions::checkMoving({-0.2f, 0.f}));
    EXPECT_TRUE(Funstions::checkMoving({0.2f, 0.f}));
    EXPECT_FALSE(Funstions::checkMoving({0.05f, -0.09f}));
}

TEST(EnumState, MemberNamesRoundTrip) {
    EXPECT_EQ(EnumState::name(EnumState::EnemyType::HOSTAGE_MEN), "HOSTAGE_MEN");
    EXPECT_EQ(EnumState::name(EnumState::DieType::HEADSHOT), "HEADSHOT");
    EXPECT_EQ(EnumState::name(EnumState::WORKER_ID::WORKER10), "WORKER10");
    EXPECT_EQ(EnumState::name(EnumState::MapType::CALSUAL), "CALSUAL");
    // A value without a member gives an empty name.
    EXPECT_EQ(EnumState::name(static_cast<EnumState::Snake>(9)), "");
    EXPECT_EQ(EnumState::parse<EnumState::DieType>("COLLIDER"), EnumState::DieType::COLLIDER);
    EXPECT_FALSE(EnumState::parse<EnumState::DieType>("collider"));
    EXPECT_EQ(static_cast<int>(EnumState::WORKER_ID::WORKER1), 1);
    EXPECT_EQ(static_cast<int>(EnumState::EnemyType::HOSTAGE_WOMEN), 5);
}

TEST(Funstions, SnakeCamenraPlaysThePresetByIndexAndZeroOtherwise) {
    engine::Runtime runtime;
    auto& cam = runtime.createObject("Main Camera");
    cam.addComponent<engine::Camera>();
    auto& shake = cam.addComponent<engine::CameraShake>();
    shake.presets = engine::CameraShake::defaultPresets();
    // Must stop the test here on failure, since the loop below indexes four entries.
    ASSERT_EQ(shake.presets.size(), 4u);
    // Durations tell the presets apart: 0.1 s for entry 0, longer for the others.
    for (size_t i = 0; i < 4; ++i) shake.presets[i].duration = 0.1f + static_cast<float>(i);
    struct Case {
        int value;
        bool shakingAfterHalfSecond;
    };
    // 7 and -1 lie outside the four presets and fall back to entry 0, which ends within the half
    // second.
    for (Case c : {Case{0, false}, Case{3, true}, Case{7, false}, Case{-1, false}, Case{1, true}}) {
        SCOPED_TRACE(c.value);
        // Preset 3 lasts 3.1 s, so without this its shake could run on into the case for 7.
        shake.stop();
        Funstions::SnakeCamenra(static_cast<EnumState::Snake>(c.value));
        EXPECT_TRUE(shake.isShaking());
        for (int f = 0; f < 30; ++f) shake.advance(1.f / 60);
        EXPECT_EQ(shake.isShaking(), c.shakingAfterHalfSecond);
    }
}
