/*
 * Checks the figures ScreenInfo gives before anything sets them, its refusal of impossible sizes
 * and densities, and the version, identifier and platform that AppInfo reports. Both classes keep
 * static state, so the fixture resets ScreenInfo around its tests and the AppInfo test clears its
 * own override. Refusals are observed through the engine log, which is emptied first so that its
 * lines can be counted.
 */
#include "engine/platform/ScreenInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace {

using engine::ScreenInfo;

class ScreenInfoTest : public ::testing::Test {
protected:
    ScreenInfoTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        ScreenInfo::reset();
    }
    ~ScreenInfoTest() override {
        ScreenInfo::reset();
        engine::Log::setEcho(true);
    }
};

TEST_F(ScreenInfoTest, HeadlessDefaultIsTheReferencePhone) {
    EXPECT_EQ(ScreenInfo::width(), 720);
    EXPECT_EQ(ScreenInfo::height(), 1280);
    EXPECT_FLOAT_EQ(ScreenInfo::density(), 2.f);
    // A phone-sized diagonal, so code that sizes by inches sees a phone.
    const double inches = std::hypot(ScreenInfo::width() / ScreenInfo::dpi(), ScreenInfo::height() / ScreenInfo::dpi());
    // The diagonal is about 1468.6 pixels; at 320 dpi that is 4.59 inches, inside the 0.05
    // allowed.
    EXPECT_NEAR(inches, 4.6, 0.05);
}

TEST_F(ScreenInfoTest, BadValuesAreRefusedAndTheOldOnesKept) {
    ScreenInfo::setSize(1080, 1920);
    ScreenInfo::setDpi(480.f);
    EXPECT_TRUE(engine::Log::lines().empty());

    struct SizeCase {
        int w, h;
    };
    for (SizeCase c : {SizeCase{0, 1920}, SizeCase{1080, 0}, SizeCase{-1, -1}}) ScreenInfo::setSize(c.w, c.h);
    // NaN compares false with everything, so a plain dpi <= 0 check would let it through, and
    // infinity passes such a check too. These four and the three sizes make the 7 log lines.
    for (float dpi : {0.f, -96.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        ScreenInfo::setDpi(dpi);

    EXPECT_EQ(engine::Log::lines().size(), 7u) << "one line per refused value";
    EXPECT_EQ(ScreenInfo::width(), 1080);
    EXPECT_EQ(ScreenInfo::height(), 1920);
    EXPECT_FLOAT_EQ(ScreenInfo::dpi(), 480.f);
}

TEST(AppInfo, NamesAndPlatform) {
    using engine::AppInfo;
    using engine::RunningPlatform;
    EXPECT_TRUE(std::regex_match(AppInfo::version(), std::regex(R"(\d+\.\d+\.\d+)"))) << AppInfo::version();
    EXPECT_TRUE(std::regex_match(AppInfo::identifier(), std::regex(R"([a-z]+(\.[a-z]+)+)"))) << AppInfo::identifier();
    EXPECT_FALSE(AppInfo::productName().empty());
#ifdef __linux__
    EXPECT_EQ(AppInfo::platform(), RunningPlatform::Linux);
#endif
    AppInfo::overridePlatform(RunningPlatform::Android);
    EXPECT_EQ(AppInfo::platform(), RunningPlatform::Android);
    EXPECT_STREQ(AppInfo::platformName(AppInfo::platform()), "Android");
    // The override is static and would otherwise reach tests that run later in the same process.
    AppInfo::clearPlatformOverride();
    EXPECT_NE(AppInfo::platform(), RunningPlatform::Android);
}

}  // namespace
