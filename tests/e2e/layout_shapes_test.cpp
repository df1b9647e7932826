// The game laid out at window shapes from a tiny 120 x 160 to 3840 x 2160, portrait and landscape,
// with and without a phone's notch: the score, the best score, the stars, pause and rotate never
// cover the board or each other, and all of them stay on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

// Starts a game at one window shape per test, dumps where things were drawn, and compares
// rectangles in window coordinates. Controls come from the dump as ready boxes, while the board is
// given in world units and is first put through the dumped camera. The boxes are then tested
// against the board, the window edges and one another.
struct Shape {
    const char* name;
    int w, h;
    const char* safeArea;  // --safe-area, or empty
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct Box {
    std::string what;
    float x0, y0, x1, y1;
};

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x 10 and
// one starting at 10 pass. Both boxes need x0 <= x1 and y0 <= y1.
bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class LayoutAt : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutAt, TheNumbersAndControlsAroundTheBoardNeverOverlapIt) {
    const Shape& s = GetParam();
    const std::string dir = freshDir(std::string("layout_") + s.name);
    // The stored day equals the run's date, which keeps the daily offer away, and the long numbers
    // make for wide labels.
    const std::string script = std::string("pref Gamestatus int 1\npref DailyReward text 2026-12-24\ndate 2026-12-24\n") +
                               "pref HighestScore int 12345\npref Stars int 4321\npref currentScore int 9876\n"
                               "wait 3.2\nclick /HomeCanvas/Home/Play\nwait 1\nshot " + dir + "/frame.png\ndump " + dir +
                               "/layout.json\n";
    std::string extra = "--seed 3 --size " + std::to_string(s.w) + "x" + std::to_string(s.h);
    // Tests the first character, so the pointer must not be null; with no text the flag is left
    // out.
    if (*s.safeArea) extra += std::string(" --safe-area ") + s.safeArea;
    const RunResult r = runHeadless(script, dir, extra);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json d = Json::parse(readAll(dir + "/layout.json"));
    const Json& layout = d["layout"];

    // A control missing from the dump is reported here without ending the test, so the others
    // still get checked.
    auto box = [&](const char* what, const char* path) {
        EXPECT_TRUE(layout.contains(path)) << path << " is not on screen";
        // value() returns a temporary, which the const reference keeps alive to the end of the
        // lambda. The fallback has no width, so the width check below fails for it as well.
        const Json& b = layout.value(path, Json::array({0, 0, 0, 0}));
        return Box{what, b[0], b[1], b[2], b[3]};
    };
    // The board with its frame, from its world corners through the camera.
    const Json& cam = d["camera"];
    // Window position is origin + world * unit on each axis. With an origin of 300 and a unit of
    // 50, a right corner at 4.5 plus the 0.25 rim lands at 537.5.
    const float ox = cam["origin"][0], oy = cam["origin"][1], ux = cam["unit"][0], uy = cam["unit"][1];
    const Json& bl = d["boardCorners"]["botleftBoardPos"];
    const Json& tr = d["boardCorners"]["toprightBoardPos"];
    // In world units, so it has to be added before scaling; that way the rim grows with the board.
    const float frame = 0.25f;  // the Blue frame's rim around the cells
    const float bx0 = ox + (bl[0].get<float>() - frame) * ux, bx1 = ox + (tr[0].get<float>() + frame) * ux;
    const float by0 = oy + (tr[1].get<float>() + frame) * uy, by1 = oy + (bl[1].get<float>() - frame) * uy;
    // A negative unit, as when world y points up and window y down, swaps the edges; min and max
    // restore the order that overlap relies on.
    const Box board{"board", std::min(bx0, bx1), std::min(by0, by1), std::max(bx0, bx1), std::max(by0, by1)};

    // The order matters: the badge exemption below expects "best" before "best cup" and "stars"
    // before "star icon".
    const std::vector<Box> controls = {
        box("score", "/ScoreCanvas/ScoreHud/CurrentScore"),  box("best", "/ScoreCanvas/ScoreHud/Best/BestScore"),
        box("best cup", "/ScoreCanvas/ScoreHud/Best/Cup"),     box("stars", "/ScoreCanvas/ScoreHud/Stars/StarCount"),
        box("star icon", "/ScoreCanvas/ScoreHud/Stars/StarIcon"), box("pause", "/GameCanvas/GamePlay/PauseButton"),
        box("rotate", "/GameCanvas/GamePlay/RotateButton")};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Box& c = controls[i];
        EXPECT_GT(c.x1 - c.x0, 0) << c.what;
        EXPECT_FALSE(overlap(c, board)) << c.what << " covers the board";
        // Half a unit of slack absorbs rounding: an edge at -0.4 passes, one at -0.6 does not.
        EXPECT_GE(c.x0, -0.5f) << c.what << " leaves the window";
        EXPECT_GE(c.y0, -0.5f) << c.what << " leaves the window";
        EXPECT_LE(c.x1, s.w + 0.5f) << c.what << " leaves the window";
        EXPECT_LE(c.y1, s.h + 0.5f) << c.what << " leaves the window";
        // Starting at i + 1 takes each pair once: seven controls make 21 pairs, of which the two
        // badge pairs are exempt.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            // A badge's icon and its number are one control.
            const bool oneBadge = (c.what == "best" && controls[j].what == "best cup") ||
                                  (c.what == "stars" && controls[j].what == "star icon");
            if (!oneBadge) {
                EXPECT_FALSE(overlap(c, controls[j])) << c.what << " and " << controls[j].what << " overlap";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LayoutAt,
    ::testing::Values(Shape{"Tiny", 120, 160, ""}, Shape{"Phone", 450, 900, ""}, Shape{"TallPhone", 400, 1000, ""},
                      Shape{"Square", 1000, 1000, ""}, Shape{"WideStrip", 1200, 400, ""},
                      Shape{"Landscape", 1280, 720, ""}, Shape{"Uhd", 3840, 2160, ""},
                      Shape{"PortraitUhd", 2160, 3840, ""}, Shape{"NotchedPhone", 540, 1170, "0,60,0,34"},
                      Shape{"NotchedLandscape", 1170, 540, "60,0,0,20"}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
