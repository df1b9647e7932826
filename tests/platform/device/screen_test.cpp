/*
 * Checks the screen values that games read: size, safe area, dpi and platform. Screen takes them
 * from an attached host, here a fake whose fields the tests change directly, and overrides take
 * precedence until cleared. The host is asked again on each read, so a change shows without any
 * event. Attachment and overrides are global, which is why the fixture undoes both after each
 * test.
 */
#include "platform/device/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>


namespace plat {
namespace {

// A device whose window can be resized and whose display says what the case needs.
struct DeviceHost : DisplayHost {
    Vec2 size{540, 960};
    float dotsPerInch = 160;
    ScreenInsets insets;
    Vec2 displayPixels() override { return size; }
    float dpi() const override { return dotsPerInch; }
    ScreenInsets safeInsets() const override { return insets; }
};

struct ScreenTest : ::testing::Test {
    DeviceHost host;
    // Screen is given a pointer to a fixture member, so TearDown must detach it before the fixture
    // is destroyed.
    void SetUp() override { Screen::attach(&host); }
    void TearDown() override {
        Screen::attach(nullptr);
        Screen::clearOverrides();
    }
};

struct SafeCase {
    const char* name;
    struct {
        float w, h;
    } size;
    ScreenInsets insets;
    // Measured from the bottom left corner, so y is the bottom inset and not the top one.
    RectF expected;
};
void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }

struct SafeAreaOf : ScreenTest, ::testing::WithParamInterface<SafeCase> {};

// Insets are given as left, top, right, bottom. On a 1080 by 2340 screen, {0, 96, 0, 48} leaves y
// = 48 and a height of 2340 - 96 - 48 = 2196.
TEST_P(SafeAreaOf, InsetsCutTheEdgesAndNeverLeaveTheScreen) {
    const SafeCase& c = GetParam();
    host.size = {c.size.w, c.size.h};
    host.insets = c.insets;
    const RectF r = Screen::safeArea();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
    EXPECT_EQ(Screen::width(), static_cast<int>(c.size.w));
    EXPECT_EQ(Screen::height(), static_cast<int>(c.size.h));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Insets larger than the window stop at its edge: with 120 pixels of width and 100 cut on each
// side, x is 100 and the width is 0, not -80. Negative or NaN insets count as zero.
INSTANTIATE_TEST_SUITE_P(
    Screen, SafeAreaOf,
    ::testing::Values(SafeCase{"DesktopWindowIsAllSafe", {450, 900}, {}, {0, 0, 450, 900}},
                      SafeCase{"NotchAtTheTopHomeBarAtTheBottom", {1080, 2340}, {0, 96, 0, 48}, {0, 48, 1080, 2196}},
                      SafeCase{"LandscapeNotchOnTheLeft", {2340, 1080}, {96, 0, 0, 0}, {96, 0, 2244, 1080}},
                      SafeCase{"BottomInsetOnTheReferenceScreen", {720, 1440}, {0, 0, 0, 100}, {0, 100, 720, 1340}},
                      SafeCase{"InsetsWiderThanTheWindow", {120, 160}, {100, 100, 100, 100}, {100, 100, 0, 0}},
                      SafeCase{"NegativeAndBrokenInsetsCountAsNone", {300, 400}, {-20, kNaN, 0, -1}, {0, 0, 300, 400}},
                      SafeCase{"EmptyWindow", {0, 0}, {10, 10, 10, 10}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SafeCase>& i) { return std::string(i.param.name); });

TEST_F(ScreenTest, SizeAndSafeAreaFollowAResizeWithoutAnyEvent) {
    host.insets = {0, 80, 0, 40};
    EXPECT_FLOAT_EQ(Screen::safeArea().h, 960 - 120);
    // The insets stay as they were, so the height becomes 400 - 80 - 40 = 280.
    host.size = {1200, 400};  // the window is dragged wider than tall
    EXPECT_EQ(Screen::width(), 1200);
    EXPECT_EQ(Screen::height(), 400);
    const RectF r = Screen::safeArea();
    EXPECT_FLOAT_EQ(r.y, 40);
    EXPECT_FLOAT_EQ(r.w, 1200);
    EXPECT_FLOAT_EQ(r.h, 280);
}

TEST_F(ScreenTest, ADisplayThatReportsNoSensibleDpiReadsAsZero) {
    // Zero, negative, NaN and infinite reports all become 0, so callers have a single value to
    // test for an unknown dpi.
    for (float reported : {0.0f, -96.0f, kNaN, std::numeric_limits<float>::infinity()}) {
        host.dotsPerInch = reported;
        EXPECT_EQ(Screen::dpi(), 0.0f) << reported;
    }
    host.dotsPerInch = 401;
    EXPECT_EQ(Screen::dpi(), 401.0f);
}

TEST_F(ScreenTest, OverridesStandInForAnotherDeviceUntilCleared) {
    Screen::overrideSize(800, 1280);
    // Zero is a real override here, meaning unknown dpi; it must not fall through to the host's
    // 160.
    Screen::overrideDpi(0);
    Screen::overrideInsets({0, 50, 0, 0});
    Screen::overridePlatform(RuntimePlatform::Android);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::dpi(), 0.0f);
    // The overridden size and insets combine: 1280 - 50 = 1230.
    EXPECT_FLOAT_EQ(Screen::safeArea().h, 1230);
    EXPECT_EQ(Screen::platform(), RuntimePlatform::Android);
    EXPECT_STREQ(Screen::platformName(Screen::platform()), "Android");
    Screen::clearOverrides();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::dpi(), 160.0f);
    // The fake does not define platform() itself, so this compares with what DisplayHost answers
    // by default.
    EXPECT_EQ(Screen::platform(), host.platform());  // the host's own answer again
    EXPECT_NE(Screen::platform(), RuntimePlatform::Android);
}

}  // namespace
}  // namespace plat
