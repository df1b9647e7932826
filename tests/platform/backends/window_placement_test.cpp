// Where the window opens: always inside a display's usable area, portrait, at the remembered size
// and place when they still fit; the remembered line survives only when it is well-formed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sdl/window_placement.h"

using plat::WindowRect;
using plat::WindowRequest;
using plat::WindowState;

namespace plat {
void PrintTo(const WindowRect& r, std::ostream* os) { *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y; }
}  // namespace plat

namespace {

bool inside(const WindowRect& w, const WindowRect& d) {
    return w.x >= d.x && w.y >= d.y && w.x + w.w <= d.x + d.w && w.y + w.h <= d.y + d.h;
}

struct Case {
    const char* name;
    WindowRequest request;
    WindowState expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const WindowRect kLaptop{0, 27, 1366, 741};          // a 1366 × 768 screen under a top panel
const WindowRect kTall{0, 0, 1080, 1920};
const WindowRect kSecond{1366, 0, 1920, 1080};       // a second display to the right

class Placement : public testing::TestWithParam<Case> {};

TEST_P(Placement, OpensWhereExpectedAndInsideTheUsableArea) {
    const Case& c = GetParam();
    const WindowState got = plat::placeWindow(c.request);
    EXPECT_EQ(got.rect, c.expected.rect);
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
    if (c.request.width == 0) {
        bool onSome = c.request.usable.empty();
        for (const WindowRect& d : c.request.usable) onSome = onSome || inside(got.rect, d);
        EXPECT_TRUE(onSome) << "outside every usable area";
        EXPECT_GT(got.rect.h, got.rect.w) << "portrait";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    testing::Values(
        // 900 high does not fit under the panel: scaled to 693 (741 less the frame), kept 1 : 2.
        Case{"SmallLaptopScalesDownAndCentres", {0, 0, std::nullopt, {kLaptop}}, {{510, 51, 346, 693}, false}},
        Case{"TallDisplayGetsThePreferredSize", {0, 0, std::nullopt, {kTall}}, {{315, 510, 450, 900}, false}},
        Case{"RememberedPlaceIsKept", {0, 0, WindowState{{100, 60, 400, 600}, false}, {kLaptop}},
             {{100, 60, 400, 600}, false}},
        Case{"RememberedFullScreenIsRestored", {0, 0, WindowState{{100, 60, 400, 600}, true}, {kLaptop}},
             {{100, 60, 400, 600}, true}},
        // Taller than the room below the panel: scaled to the room less the frame, same shape.
        Case{"RememberedTallIsScaledToTheRoom", {0, 0, WindowState{{100, 60, 400, 700}, false}, {kLaptop}},
             {{100, 60, 396, 693}, false}},
        // Left on a bigger display that is gone now: scaled to fit, pulled back inside.
        Case{"RememberedTooBigIsScaledAndPulledIn", {0, 0, WindowState{{900, 500, 800, 1600}, false}, {kLaptop}},
             {{900, 75, 346, 693}, false}},
        Case{"RememberedOnTheSecondDisplayStaysThere",
             {0, 0, WindowState{{2000, 100, 450, 900}, false}, {kLaptop, kSecond}}, {{2000, 100, 450, 900}, false}},
        Case{"RememberedOnADisplayNoLongerThereFallsBack",
             {0, 0, WindowState{{2000, 100, 450, 900}, true}, {kLaptop}}, {{510, 51, 346, 693}, true}},
        Case{"CommandLineSizeIsKeptAsIs", {450, 900, WindowState{{100, 60, 400, 700}, true}, {kLaptop}},
             {{458, 27, 450, 900}, false}},
        Case{"NoDisplayReportedStillOpens", {0, 0, std::nullopt, {}}, {{24, 24, 450, 900}, false}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(WindowState, RoundTripsAndRefusesAnythingMalformed) {
    const WindowState s{{-1200, 40, 450, 900}, true};
    EXPECT_EQ(plat::parseWindowState(plat::formatWindowState(s)), s);
    for (const char* bad : {"", "window", "window 1 2 3", "window 0 0 450 900", "window 0 0 450 900 maximised",
                            "window 0 0 30 900 windowed", "window 0 0 450 900 windowed extra",
                            "window 99999999999 0 450 900 windowed", "window 0 0 -450 900 windowed",
                            "door 0 0 450 900 windowed", "window 0 0 4.5e2 900 windowed"})
        EXPECT_FALSE(plat::parseWindowState(bad).has_value()) << bad;
}

}  // namespace
