/*
 * Checks both directions of colour conversion: hex text into a Color, and its float channels back
 * into bytes. Text that does not parse gives opaque white, so bad input shows up as a visible
 * colour.
 */
#include <gtest/gtest.h>

#include "platform/engine/color.h"

namespace plat {
namespace {

TEST(ColorHex, ParsesSixAndEightDigitsAndGivesWhiteOtherwise) {
    struct Case {
        const char* hex;
        int r, g, b, a;
    };
    // Six digits leave alpha at 255, while eight set it from the last pair. The white rows cover a
    // missing #, seven digits in all or too few, a non-hex letter and a null pointer.
    const Case cases[] = {
        {"#000000", 0, 0, 0, 255},       {"#ff8000", 255, 128, 0, 255},
        {"#FFfF00", 255, 255, 0, 255},   {"#12345678", 0x12, 0x34, 0x56, 0x78},
        {"#00000000", 0, 0, 0, 0},       {"ff8000", 255, 255, 255, 255},
        {"#ff800", 255, 255, 255, 255},  {"#ff80001", 255, 255, 255, 255},
        {"#gg0000", 255, 255, 255, 255}, {"#", 255, 255, 255, 255},
        {"", 255, 255, 255, 255},        {nullptr, 255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const Color col = Color::fromHex(c.hex);
        const char* label = c.hex != nullptr ? c.hex : "(null)";
        EXPECT_EQ(col.r8(), c.r) << label;
        EXPECT_EQ(col.g8(), c.g) << label;
        EXPECT_EQ(col.b8(), c.b) << label;
        EXPECT_EQ(col.a8(), c.a) << label;
    }
}

TEST(ColorHex, BytesClampAndRound) {
    EXPECT_EQ((Color{-0.5f, 2, 0.5f, 0.999f}).r8(), 0);
    EXPECT_EQ((Color{-0.5f, 2, 0.5f, 0.999f}).g8(), 255);
    // 0.5 * 255 = 127.5 rounds up to 128; cutting off the fraction would give 127. Likewise 0.999
    // * 255 is about 254.7 and becomes 255.
    EXPECT_EQ((Color{-0.5f, 2, 0.5f, 0.999f}).b8(), 128);
    EXPECT_EQ((Color{-0.5f, 2, 0.5f, 0.999f}).a8(), 255);
    EXPECT_EQ((Color{0.0f / 0.0f, 1, 1, 1}).r8(), 0);  // NaN draws as nothing, never as noise
}

}  // namespace
}  // namespace plat
