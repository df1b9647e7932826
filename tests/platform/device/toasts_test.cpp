/*
 * Checks the text clean-up on its own and then the toast overlay inside a running world. Cleaning
 * is a table of input and output strings; the overlay tests show toasts, step the world by a known
 * number of frames and check when each one vanishes.
 */
#include <gtest/gtest.h>

#include "platform/device/toasts.h"
#include "platform/engine/plain_text.h"
#include "platform/ui/text.h"
#include "tests/platform/online/ad_fixture.h"

namespace {

struct PlainCase {
    const char* name;
    std::string in;
    std::string out;
};

struct PlainText : ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, ControlCharactersAndBrokenBytesGoAndTheTextStopsAtNinetyCharacters) {
    EXPECT_EQ(plat::plainText(GetParam().in), GetParam().out);
}

// Only the offending bytes go, not their neighbours: ESC is dropped but "[2J" stays, and the
// spaces on both sides of \xff\xfe remain. The limit counts letters, so 90 two-byte letters keep
// all their 180 bytes.
INSTANTIATE_TEST_SUITE_P(
    Toasts, PlainText,
    ::testing::Values(PlainCase{"Untouched", "Loading failed,please try again later", "Loading failed,please try again later"},
                      PlainCase{"LineBreaksTabsEscapes", "No\r\nfill\t\x1b[2J\x7f!", "Nofill[2J!"},
                      PlainCase{"DirectionOverrides", "abc\u202Egnp.exe", "abcgnp.exe"},
                      PlainCase{"BrokenUtf8", "caf\xc3 \xff\xfe ok \xe2\x82", "caf  ok "},
                      PlainCase{"CutAtNinety", std::string(200, 'x'), std::string(90, 'x')},
                      // 95 two-byte letters: cut at 90 letters, never inside one.
                      PlainCase{"CutBetweenLetters", [] { std::string s; for (int i = 0; i < 95; ++i) s += "\xc3\xa9"; return s; }(),
                                [] { std::string s; for (int i = 0; i < 90; ++i) s += "\xc3\xa9"; return s; }()}),
    [](const ::testing::TestParamInfo<PlainCase>& i) { return std::string(i.param.name); });

using ToastOverlay = adtest::AdFixture;

TEST_F(ToastOverlay, LongAndShortLastTheirTimeAndSurviveASceneLoad) {
    struct Case {
        void (*show)(std::string_view);
        int frames;
    };
    for (const Case c : {Case{&plat::Toasts::ShowLong, 350}, Case{&plat::Toasts::ShowShort, 200}}) {
        c.show("Loading failed,please try again later\n");
        step();
        ASSERT_TRUE(active("/ToastLayer/Toast"));
        auto* label = world.FindPath("/ToastLayer/Toast/Text")->GetComponent<plat::Text>();
        EXPECT_EQ(label->text(), "Loading failed,please try again later");
        world.LoadScene(0);
        // For the long toast, one step before the scene load and 348 here make 349, still shown;
        // the 350th takes it away.
        step(c.frames - 2);
        EXPECT_TRUE(active("/ToastLayer/Toast")) << c.frames;
        EXPECT_EQ(plat::Toasts::current(), "Loading failed,please try again later");
        step();
        EXPECT_FALSE(active("/ToastLayer/Toast")) << c.frames;
        EXPECT_EQ(plat::Toasts::current(), "");
    }
    EXPECT_TRUE(plat::Log::contains("toast: Loading failed,please try again later"));
}

TEST_F(ToastOverlay, ANewToastReplacesTheOneOnScreenAndTakesNoTouches) {
    plat::Toasts::ShowLong("first");
    step(100);
    plat::Toasts::ShowShort("second");
    // The second toast has its own time: at 150 frames it is still up, and after 60 more, 210 in
    // all, its 200 have passed. The first would have run to frame 350, so at 310 it must not come
    // back.
    step(150);
    EXPECT_EQ(plat::Toasts::current(), "second");
    plat::Vec2 at;
    ASSERT_FALSE(onScreen("/ToastLayer/Toast", at)) << "a toast must not catch presses";
    step(60);
    EXPECT_EQ(plat::Toasts::current(), "");
}

}  // namespace
