#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseRow {
    Ease ease;
    std::array<double, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from the textbook forms of the curves (power, sine, exponential and
// circular families; back with overshoot 1.70158, 1.525 times that for InOut; elastic with
// amplitude 1 and period 0.3, 0.45 for InOut; the four-arc bounce) and, for the flash
// family, from the equations documented in Ease.h with 3 flashes. Computed apart from
// the engine, in double precision.
const std::vector<EaseRow> kTable = {
    {Ease::Unset, {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {Ease::InSine, {0, 0.07612047, 0.2928932, 0.6173166, 1}},
    {Ease::OutSine, {0, 0.3826834, 0.7071068, 0.9238795, 1}},
    {Ease::InOutSine, {0, 0.1464466, 0.5, 0.8535534, 1}},
    {Ease::InQuad, {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::OutQuad, {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::InOutQuad, {0, 0.125, 0.5, 0.875, 1}},
    {Ease::InCubic, {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::OutCubic, {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::InOutCubic, {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::InQuart, {0, 0.00390625, 0.0625, 0.3164062, 1}},
    {Ease::OutQuart, {0, 0.6835938, 0.9375, 0.9960938, 1}},
    {Ease::InOutQuart, {0, 0.03125, 0.5, 0.96875, 1}},
    {Ease::InQuint, {0, 0.0009765625, 0.03125, 0.2373047, 1}},
    {Ease::OutQuint, {0, 0.7626953, 0.96875, 0.9990234, 1}},
    {Ease::InOutQuint, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InExpo, {0, 0.005524272, 0.03125, 0.1767767, 1}},
    {Ease::OutExpo, {0, 0.8232233, 0.96875, 0.9944757, 1}},
    {Ease::InOutExpo, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InCirc, {0, 0.03175416, 0.1339746, 0.3385622, 1}},
    {Ease::OutCirc, {0, 0.6614378, 0.8660254, 0.9682458, 1}},
    {Ease::InOutCirc, {0, 0.0669873, 0.5, 0.9330127, 1}},
    {Ease::InElastic, {0, -0.005524272, -0.015625, 0.08838835, 1}},
    {Ease::OutElastic, {0, 0.9116117, 1.015625, 1.005524, 1}},
    {Ease::InOutElastic, {0, 0.01196944, 0.5, 0.9880306, 1}},
    {Ease::InBack, {0, -0.06413656, -0.0876975, 0.1825903, 1}},
    {Ease::OutBack, {0, 0.8174097, 1.087697, 1.064137, 1}},
    {Ease::InOutBack, {0, -0.09968184, 0.5, 1.099682, 1}},
    {Ease::InBounce, {0, 0.02734375, 0.234375, 0.5273438, 1}},
    {Ease::OutBounce, {0, 0.4726562, 0.765625, 0.9726562, 1}},
    {Ease::InOutBounce, {0, 0.1171875, 0.5, 0.8828125, 1}},
    {Ease::Flash, {0, 0.8535534, 0.5, 0.1464466, 1}},
    {Ease::InFlash, {0, 0.2222149, 0.8535534, 0.9157348, 1}},
    {Ease::OutFlash, {0, 0.08426519, 0.1464466, 0.7777851, 1}},
    {Ease::InOutFlash, {0, 0.6913417, 0.5, 0.3086583, 1}},
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsEquationAtFivePoints) {
    ASSERT_EQ(kTable.size(), static_cast<size_t>(kEaseCount));
    const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (size_t row = 0; row < kTable.size(); ++row) {
        const EaseRow& r = kTable[row];
        // The table is in numbering order: its row is the number files store.
        EXPECT_EQ(static_cast<int>(r.ease), static_cast<int>(row));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(easeValue(r.ease, ts[i]), r.at[static_cast<size_t>(i)], 2e-6)
                << easeName(r.ease) << " at t = " << ts[i];
    }
}

TEST(Ease, NumbersAndNamesFollowTheStoredNumbering) {
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Unset"}, {1, "Linear"}, {6, "OutQuad"}, {18, "OutExpo"}, {23, "InElastic"},
        {28, "InOutBack"}, {31, "InOutBounce"}, {32, "Flash"}, {35, "InOutFlash"}};
    for (const auto& [number, name] : expected) {
        EXPECT_EQ(easeFromIndex(number), static_cast<Ease>(number));
        EXPECT_EQ(easeName(static_cast<Ease>(number)), name);
        ASSERT_TRUE(easeFromName(name).has_value());
        EXPECT_EQ(static_cast<int>(*easeFromName(name)), number);
    }
    EXPECT_FALSE(easeFromName("OutQuadratic").has_value());
}

TEST(Ease, UnknownNumbersAndOutOfRangeProgressFallBackSafely) {
    Log::setEcho(false);
    Log::clear();
    EXPECT_EQ(easeFromIndex(36), Ease::Unset);
    EXPECT_EQ(easeFromIndex(-1), Ease::Unset);
    EXPECT_EQ(Log::lines().size(), 2u);
    Log::setEcho(true);
    // Unset is the default curve, OutQuad, everywhere.
    for (float t : {0.1f, 0.3f, 0.9f}) EXPECT_EQ(easeValue(Ease::Unset, t), easeValue(Ease::OutQuad, t));
    // Progress outside 0..1 (and NaN) is clamped, so every curve lands on its ends.
    EXPECT_EQ(easeValue(Ease::OutElastic, -0.5f), 0.f);
    EXPECT_EQ(easeValue(Ease::InBack, 1.5f), 1.f);
    EXPECT_EQ(easeValue(Ease::Linear, std::nanf("")), 0.f);
}

TEST(Ease, FlashCurvesReachTheEndValueOncePerFlash) {
    // Flash with n flashes peaks at u = (2k + 1) / (2n - 1) and dips to the start between.
    struct Case { int flashes; float t; float expected; };
    const Case cases[] = {
        {1, 0.5f, 0.5f},  {1, 1.f, 1.f},                         // one flash: a plain rise
        {2, 1.f / 3.f, 1.f}, {2, 2.f / 3.f, 0.f}, {2, 1.f, 1.f},  // rise, dip, rise
        {3, 0.2f, 1.f},   {3, 0.4f, 0.f},  {3, 0.6f, 1.f}, {3, 0.8f, 0.f},
        {0, 0.5f, 0.5f},  // fewer than one flash counts as one
    };
    for (const Case& c : cases)
        EXPECT_NEAR(easeValue(Ease::Flash, c.t, c.flashes), c.expected, 1e-5)
            << c.flashes << " flashes at t = " << c.t;
    // InFlash starts its flashes slowly: it is still near the start where Flash peaks.
    EXPECT_LT(easeValue(Ease::InFlash, 0.2f), 0.5f);
    EXPECT_GT(easeValue(Ease::OutFlash, 0.8f), 0.5f);
}
