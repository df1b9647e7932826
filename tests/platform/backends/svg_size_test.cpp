/*
 * Feeds SVG texts, whole and damaged, to parseSvgSize and compares the size it reads from the root
 * element. Explicit sides come first, the viewBox fills in what they leave open, and absolute
 * units become pixels. Input that yields no finite, positive size must give an empty optional, so
 * callers have one failure to handle.
 */
#include "platform/backends/sdl/svg_size.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

// Worked rows: with a 64 by 32 viewBox and a width of 128, the height is 128 * 32 / 64 = 64. At 96
// pixels to the inch, 1in and 72pt both come to 96.
TEST(SvgSize, ReadsTheRootElementsSize) {
    struct Case {
        const char* svg;
        float w, h;  // 0, 0: no size
    };
    const Case cases[] = {
        {"<svg width=\"100\" height=\"50\"></svg>", 100, 50},
        {"<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<!DOCTYPE svg>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\"\n  width='960px' height = '240px'>",
         960, 240},
        {"<svg viewBox=\"0 0 64 32\"/>", 64, 32},
        {"<svg viewBox=\"0,0,64,32\" width=\"128\"/>", 128, 64},  // one side keeps the box's aspect
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 20 10\">", 20, 10},
        {"<svg width=\"1in\" height=\"72pt\">", 96, 96},
        {"<svg height=\"50\" data-width=\"7\" width=\"25.5\">", 25.5f, 50},
        {"<svgx width=\"10\" height=\"10\">", 0, 0},
        {"<html><svg width=\"10\" height=\"10\"></svg></html>", 0, 0},  // not the root element
        {"<svg width=\"0\" height=\"10\">", 0, 0},
        {"<svg width=\"-5\" height=\"10\">", 0, 0},
        {"<svg width=\"10\" height=\"10\"", 0, 0},  // cut off
        {"<!-- never closed <svg width=\"10\" height=\"10\">", 0, 0},
        {"", 0, 0},
        {"PNG\x89 binary", 0, 0},
        // Sizes no raster can have: each would reach an undefined float-to-int conversion.
        {"<svg width=\"inf\" height=\"10\">", 0, 0},
        {"<svg width=\"10\" height=\"-inf\" viewBox=\"0 0 10 10\">", 0, 0},
        {"<svg width=\"1e39\" height=\"10\">", 0, 0},  // beyond a float: infinite
        {"<svg width=\"nan\" height=\"10\">", 0, 0},
        {"<svg viewBox=\"0 0 inf 10\">", 0, 0},
        {"<svg width=\"3e38\" viewBox=\"0 0 1e-30 1\">", 0, 0},  // the aspect overflows
        {"<svg width=\"0.001\" height=\"1000\">", 0.001f, 1000},  // odd, but a size
    };
    for (const Case& c : cases) {
        const std::optional<SvgSize> size = parseSvgSize(c.svg);
        // A zero width in the table marks input that must be refused; it is not a size to compare.
        if (c.w == 0) {
            EXPECT_FALSE(size.has_value()) << c.svg;
            continue;
        }
        // ASSERT rather than EXPECT, because the optional is dereferenced next.
        ASSERT_TRUE(size.has_value()) << c.svg;
        EXPECT_FLOAT_EQ(size->w, c.w) << c.svg;
        EXPECT_FLOAT_EQ(size->h, c.h) << c.svg;
    }
}

}  // namespace
}  // namespace plat
