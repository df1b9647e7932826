/*
 * Checks the piece masks and their numeric codes against one table drawn by hand. Each entry ties
 * a named constant, the number it must have, the shared mask and the rows as they look on screen,
 * and the first two tests walk that table from the mask side and from the code side. The later
 * tests cover codes that have no mask, the coordinate rules of a mask and the two ways of building
 * one. A new mask needs a table entry, or none of the table-driven checks will see it.
 */
#include "pieces/config.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// One expected mask. The constant and its number are kept apart so that renumbering a constant
// shows up even when the lookup has been changed along with it. The mask pointer refers to a
// shared instance and is not owned here.
struct CodedMask {
    // Used only to label failures, through SCOPED_TRACE.
    const char* name;
    int code;   // the named constant
    int value;  // what it must be; 0 for the mask without a code
    const CellMask* mask;
    int w;
    int h;
    // With the top row first, the last string is row y = 0 of the mask.
    Rows rows;  // top row first
};

// Each mask as drawn; the masks themselves are written column by column, so a transposed or
// flipped entry shows up here.
const std::vector<CodedMask>& codedMasks() {
    // Built on the first call, which happens inside a running test, so it does not depend on the
    // order in which globals of different source files are initialised.
    static const std::vector<CodedMask> table = {
        {"2_O_DOC", Config::TYPE_BLOCK_2_O_DOC, 1, Config::ARRAY_BLOCK_2_O_DOC, 1, 2, {"1", "1"}},
        {"2_O_NGANG", Config::TYPE_BLOCK_2_O_NGANG, 2, Config::ARRAY_BLOCK_2_O_NGANG, 2, 1, {"11"}},
        {"3_O_DOC", Config::TYPE_BLOCK_3_O_DOC, 3, Config::ARRAY_BLOCK_3_O_DOC, 1, 3, {"1", "1", "1"}},
        {"3_O_NGANG", Config::TYPE_BLOCK_3_O_NGANG, 4, Config::ARRAY_BLOCK_3_O_NGANG, 3, 1, {"111"}},
        {"4_O_DOC", Config::TYPE_BLOCK_4_O_DOC, 5, Config::ARRAY_BLOCK_4_O_DOC, 1, 4, {"1", "1", "1", "1"}},
        {"4_O_NGANG", Config::TYPE_BLOCK_4_O_NGANG, 6, Config::ARRAY_BLOCK_4_O_NGANG, 4, 1, {"1111"}},
        {"5_O_DOC",
         Config::TYPE_BLOCK_5_O_DOC,
         7,
         Config::ARRAY_BLOCK_5_O_DOC,
         1,
         5,
         {"1", "1", "1", "1", "1"}},
        {"5_O_NGANG", Config::TYPE_BLOCK_5_O_NGANG, 8, Config::ARRAY_BLOCK_5_O_NGANG, 5, 1, {"11111"}},
        {"O_VUONG_2X2",
         Config::TYPE_BLOCK_O_VUONG_2X2,
         9,
         Config::ARRAY_BLOCK_O_VUONG_2X2,
         2,
         2,
         {"11", "11"}},
        {"O_VUONG_1X1", Config::TYPE_BLOCK_O_VUONG_1X1, 10, Config::ARRAY_BLOCK_O_VUONG_1X1, 1, 1, {"1"}},
        {"3_O_NGANG_1",
         Config::TYPE_BLOCK_3_O_NGANG_1,
         11,
         Config::ARRAY_BLOCK_3_O_NGANG_1,
         3,
         2,
         {"010", "111"}},
        {"3_O_NGANG_2",
         Config::TYPE_BLOCK_3_O_NGANG_2,
         12,
         Config::ARRAY_BLOCK_3_O_NGANG_2,
         3,
         2,
         {"111", "010"}},
        {"O_VUONG_2X2_1",
         Config::TYPE_BLOCK_O_VUONG_2X2_1,
         13,
         Config::ARRAY_BLOCK_O_VUONG_2X2_1,
         2,
         2,
         {"11", "01"}},
        {"O_VUONG_2X2_2",
         Config::TYPE_BLOCK_O_VUONG_2X2_2,
         14,
         Config::ARRAY_BLOCK_O_VUONG_2X2_2,
         2,
         2,
         {"01", "11"}},
        {"O_VUONG_3X2", Config::TYPE_BLOCK_0_3x2, 15, Config::ARRAY_BLOCK_O_VUONG_3X2, 3, 2, {"101", "111"}},
        {"O_VUONG_3X2_1",
         Config::TYPE_BLOCK_1_3x2,
         16,
         Config::ARRAY_BLOCK_O_VUONG_3X2_1,
         3,
         2,
         {"110", "011"}},
        {"O_VUONG_3X2_2",
         Config::TYPE_BLOCK_2_3x2,
         17,
         Config::ARRAY_BLOCK_O_VUONG_3X2_2,
         3,
         2,
         {"100", "111"}},
        {"O_VUONG_3X2_3",
         Config::TYPE_BLOCK_3_3x2,
         18,
         Config::ARRAY_BLOCK_O_VUONG_3X2_3,
         3,
         2,
         {"111", "001"}},
        {"O_VUONG_2X2_3", 0, 0, Config::ARRAY_BLOCK_O_VUONG_2X2_3, 2, 2, {"11", "10"}},
    };
    return table;
}

// Counts the filled cells from the drawing alone, so the expected number does not come from the
// mask under test. For {"101", "111"} it gives 2 + 3 = 5.
int filledIn(const Rows& rows) {
    int n = 0;
    for (const std::string& r : rows)
        for (char c : r) n += c == '1';
    return n;
}

TEST(Config, EveryMaskHasItsSizeAndCells) {
    for (const CodedMask& e : codedMasks()) {
        // All entries share the same checks below, so without this label a failure would not say
        // which mask it came from.
        SCOPED_TRACE(e.name);
        // Must be an ASSERT: the next checks go through the pointer, and a null one would crash
        // the run instead of failing the test.
        ASSERT_NE(e.mask, nullptr);
        EXPECT_EQ(e.mask->width(), e.w);
        EXPECT_EQ(e.mask->height(), e.h);
        EXPECT_EQ(e.mask->rowsTopFirst(), e.rows);
        EXPECT_EQ(e.mask->cellCount(), filledIn(e.rows));
    }
}

TEST(Config, EachCodeSelectsItsOwnMask) {
    for (const CodedMask& e : codedMasks()) {
        // The codeless entry has no lookup to test; asking for code 0 gives null, as the next test
        // shows, and would not match its mask.
        if (e.value == 0) continue;
        SCOPED_TRACE(e.name);
        // Two separate guards: this one catches a constant that was renumbered, while the lookup
        // below uses the literal number and catches a mask filed under another code.
        EXPECT_EQ(e.code, e.value);
        EXPECT_EQ(Config::GetArrayBlockFromType(e.value), e.mask);
        // Asking again hands out the same shared instance, not a copy.
        EXPECT_EQ(Config::GetArrayBlockFromType(e.value), Config::GetArrayBlockFromType(e.value));
    }
}

TEST(Config, UnknownCodesGiveNoMaskAndNoCodeGivesTheCodelessMask) {
    // 0 and 19 sit just outside the valid range of 1 to 18, and the two integer limits would
    // expose a lookup that does arithmetic on the code before checking it.
    for (int code : {0, 19, 20, -1, -10, INT_MIN, INT_MAX})
        EXPECT_EQ(Config::GetArrayBlockFromType(code), nullptr) << "code " << code;
    // The sweep covers valid codes as well as invalid ones. It compares addresses, so it asks
    // whether this very instance is handed out, not whether some mask looks like it.
    for (int code = -50; code <= 50; ++code)
        EXPECT_NE(Config::GetArrayBlockFromType(code), Config::ARRAY_BLOCK_O_VUONG_2X2_3) << "code " << code;
    // 15 is the U shape, not the corner that has no code.
    EXPECT_EQ(Config::GetArrayBlockFromType(15)->rowsTopFirst(), (Rows{"101", "111"}));
}

TEST(Config, SuperBlockCodeGivesOneFilledCell) {
    // Goes through the named constant, unlike the table tests, which look masks up by number.
    const CellMask* m = Config::GetArrayBlockFromType(Config::TYPE_BLOCK_O_VUONG_1X1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->width(), 1);
    EXPECT_EQ(m->height(), 1);
    EXPECT_EQ(m->at(0, 0), 1);
    EXPECT_EQ(m->cellCount(), 1);
}

// x is the column from the left, y the row from the bottom; outside the mask is empty.
TEST(CellMask, IndexesColumnFromLeftAndRowFromBottom) {
    // Row y = 0 is the bottom string 111 and y = 1 is the top string 010, so column 0 is filled at
    // the bottom and empty at the top.
    const CellMask& t = *Config::ARRAY_BLOCK_3_O_NGANG_1;  // 010 / 111
    EXPECT_EQ(t.at(0, 0), 1);
    EXPECT_EQ(t.at(0, 1), 0);
    EXPECT_EQ(t.at(1, 1), 1);
    EXPECT_EQ(t.at(2, 1), 0);
    // The empty cell is at the bottom left. If rows were counted from the top, at(0, 0) would give
    // 1 and at(0, 1) would give 0, so this shape tells the two directions apart.
    const CellMask& corner = *Config::ARRAY_BLOCK_O_VUONG_2X2_1;  // 11 / 01
    EXPECT_EQ(corner.at(0, 0), 0);
    EXPECT_EQ(corner.at(1, 0), 1);
    EXPECT_EQ(corner.at(0, 1), 1);
    // One step past each of the four edges of the 3 x 2 mask, then a point far away. The first
    // element is spelled as a pair to give the bare braces after it a type.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100, 100}}) EXPECT_EQ(t.at(x, y), 0);
    // In a constant expression a read outside the storage would stop the build.
    constexpr CellMask full = CellMask::FromRowsTopFirst({"11", "11"});
    // Every cell of this mask is filled, so an index that slipped into a neighbouring column or
    // row would read 1 and break the assertion.
    static_assert(full.at(-1, 0) == 0 && full.at(0, -1) == 0 && full.at(2, 0) == 0 && full.at(0, 2) == 0);
    // Both coordinates are out of range at once here, so a check on one axis alone could not hide
    // behind the other.
    static_assert(full.at(-1, -1) == 0 && full.at(-9, 5) == 0);
}

TEST(CellMask, ColumnsAndDrawnRowsDescribeTheSameMask) {
    // Columns run from left to right and each one from bottom to top: {1, 1} is the full left
    // column, and the two {1, 0} columns are filled only at the bottom, which draws as 100 over
    // 111.
    constexpr CellMask fromColumns = CellMask::FromColumns({{1, 1}, {1, 0}, {1, 0}});
    constexpr CellMask fromRows = CellMask::FromRowsTopFirst({"100", "111"});
    static_assert(fromColumns == fromRows);
    static_assert(fromColumns.width() == 3 && fromColumns.height() == 2);
    EXPECT_EQ(fromRows.rowsTopFirst(), (Rows{"100", "111"}));
    // The mirrored shape has the same size and the same number of cells, so equality has to
    // compare the cells themselves.
    EXPECT_FALSE(fromRows == CellMask::FromRowsTopFirst({"001", "111"}));
    // Short columns and rows are padded with empty cells.
    EXPECT_EQ(CellMask::FromColumns({{1}, {1, 1}}).rowsTopFirst(), (Rows{"01", "11"}));
    // A short row gets its empty cell on the right, turning 1 into 10. A short column gets it at
    // the top, which is why {1} beside {1, 1} above reads 01 over 11.
    EXPECT_EQ(CellMask::FromRowsTopFirst({"1", "11"}).rowsTopFirst(), (Rows{"10", "11"}));
}

// EXPECT_FLOAT_EQ allows a few units of rounding, which suits values such as 1.2 and 9.6 that a
// float cannot hold exactly.
TEST(Config, GeometryConstants) {
    EXPECT_FLOAT_EQ(Config::CELL_SIZE, 1.0f);
    EXPECT_FLOAT_EQ(Config::CELL_SCALE_SMALL, 0.75f);
    EXPECT_FLOAT_EQ(Config::CELL_SCALE_SELECTION, 1.2f);
    EXPECT_FLOAT_EQ(Config::CELL_SCALE_NORMAL, 1.0f);
    EXPECT_FLOAT_EQ(Config::SCREEN_WIDTH, 9.6f);
    EXPECT_FLOAT_EQ(Config::SCREEN_HEIGHT, 16.0f);
}

}  // namespace
