// The board rules on plain grids: no world, no scene, no sprites.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "board/board_rules.h"

namespace {

// Rows as drawn, the top row (y = 8) first: '#' occupied, anything else empty. Missing rows and
// columns are empty.
BoardGrid grid(std::initializer_list<std::string_view> rowsTopFirst) {
    // Filling first is what makes missing rows and short rows empty. Pass at most nine rows: y
    // falls by one per string without a check, so a tenth would land on y -1. The third string,
    // for example, is y 6.
    BoardGrid b;
    b.fill(BoardGrid::kEmpty);
    int y = BoardGrid::kSize - 1;
    for (std::string_view row : rowsTopFirst) {
        // Characters past the ninth column are ignored.
        for (std::size_t x = 0; x < row.size() && x < 9; ++x)
            if (row[x] == '#') b(static_cast<int>(x), y) = 1;
        --y;
    }
    return b;
}

// Any value other than kEmpty counts as occupied; the 3 has no further meaning to these tests.
BoardGrid full() {
    BoardGrid b;
    b.fill(3);
    return b;
}

constexpr CellMask kOne = CellMask::FromRowsTopFirst({"1"});
constexpr CellMask kBar3 = CellMask::FromRowsTopFirst({"111"});
// An L with its hole at the upper right: the hole may sit over an occupied cell.
constexpr CellMask kEll = CellMask::FromRowsTopFirst({"10", "11"});

// (x, y) is the board cell under the lower-left corner of the mask's box, even when the mask has a
// hole there.
bool fitsAt(const BoardGrid& b, const CellMask& m, int x, int y) {
    return board::FitsAt(b, m, m.width(), m.height(), x, y);
}

// At (0, 0) the L fills (0, 0), (1, 0) and (0, 1) and its hole lies on the occupied (1, 1). Moved
// to (1, 0) it fills (1, 1) itself and no longer fits. The bar starting at x 6 ends at x 8, the
// last column; starting at 7 it would need x 9.
TEST(BoardRules, FitAtACell) {
    const BoardGrid b = grid({
        "",  // y 8
        "", "", "", "", "", "",
        ".#",  // y 1: (1, 1) occupied
        "",    // y 0
    });
    struct Case {
        const CellMask* m;
        int x, y;
        bool fits;
        const char* what;
    };
    const Case cases[] = {
        {&kOne, 0, 0, true, "empty cell"},
        {&kOne, 1, 1, false, "occupied cell"},
        {&kEll, 0, 0, true, "the hole of the L lies over the occupied cell"},
        {&kEll, 1, 0, false, "a filled cell of the L on the occupied cell"},
        {&kBar3, 6, 8, true, "flush with the right and top edges"},
        {&kBar3, 7, 8, false, "one cell past the right edge"},
        {&kEll, 0, 8, false, "past the top edge"},
        {&kOne, -1, 0, false, "left of the board"},
        {&kOne, 0, -1, false, "below the board"},
        {&kOne, 9, 9, false, "the capped snap cell is never a fit"},
    };
    for (const Case& c : cases) EXPECT_EQ(fitsAt(b, *c.m, c.x, c.y), c.fits) << c.what;
}

TEST(BoardRules, FitAnywhere) {
    // Everything full but one gap in the top-right corner.
    BoardGrid oneGap = full();
    oneGap(8, 8) = BoardGrid::kEmpty;
    // Three gaps in an L at the top right: the L fits only there, turned the right way.
    BoardGrid ellGap = full();
    // With its corner at (7, 7) the L fills exactly these three cells, and its hole falls on (8,
    // 8), which stays full.
    ellGap(7, 8) = ellGap(7, 7) = ellGap(8, 7) = BoardGrid::kEmpty;
    struct Case {
        const BoardGrid* b;
        const CellMask* m;
        bool fits;
        const char* what;
    };
    const BoardGrid empty = grid({});
    const BoardGrid fullBoard = full();
    const Case cases[] = {
        {&empty, &kBar3, true, "empty board"},
        {&fullBoard, &kOne, false, "full board"},
        {&oneGap, &kOne, true, "the last gap in the corner"},
        {&oneGap, &kBar3, false, "one gap is too small for three"},
        {&ellGap, &kEll, true, "an L-shaped gap takes the L"},
        {&ellGap, &kBar3, false, "the L-shaped gap has no three in a row"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::FitsAnywhere(*c.b, *c.m, c.m->width(), c.m->height()), c.fits) << c.what;
        // Fit anywhere means a fit at some cell.
        bool some = false;
        // Tries all 81 starting cells one by one, so the whole-board search is held to the same
        // answer as the single-cell test.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) some = some || fitsAt(*c.b, *c.m, x, y);
        EXPECT_EQ(some, c.fits) << c.what;
    }
}

// Points count distinct cleared cells, not lines. A row and a column give 9 + 9 - 1 = 17, a row
// through a square gives 9 + 9 - 3 = 15, and the full board gives 81 although its 27 lines and
// squares overlap. Squares are a bit set: bit 0 is the lower-left square, bit 1 the one to its
// right, and 0x1ff has all nine set.
TEST(BoardRules, ClearPlanAndItsPoints) {
    struct Case {
        BoardGrid b;
        std::initializer_list<int> rows, cols;
        unsigned squares;
        int points;
        const char* what;
    };
    const Case cases[] = {
        {grid({"########."}), {}, {}, 0u, 0, "a row one short"},
        {grid({"", "", "", "", "", "", "", "", "#########"}), {0}, {}, 0u, 9, "the bottom row"},
        {grid({"#", "#", "#", "#", "#", "#", "#", "#", "#"}), {}, {0}, 0u, 9, "the left column"},
        {grid({"", "", "", "", "", "", "...###", "...###", "...###"}), {}, {}, 1u << 1, 9, "the lower middle square"},
        {grid({"#", "#", "#", "#", "#", "#", "#", "#", "#########"}), {0}, {0}, 0u, 17,
         "a row and a column share their corner"},
        {grid({"", "", "", "", "", "", "###", "###", "#########"}), {0}, {}, 1u, 15,
         "a row through a square counts the shared cells once"},
        {full(), {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0x1ffu, 81, "everything"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const board::ClearPlan plan = board::FindClears(c.b);
        // The sizes are asserted first because the loops below index the plan by the expected
        // entries.
        ASSERT_EQ(plan.rows.size(), static_cast<int>(c.rows.size()));
        ASSERT_EQ(plan.cols.size(), static_cast<int>(c.cols.size()));
        int i = 0;
        // Order matters here: the plan must list its rows, and below its columns, from low to
        // high.
        for (int r : c.rows) EXPECT_EQ(plan.rows[i++], r);
        i = 0;
        for (int col : c.cols) EXPECT_EQ(plan.cols[i++], col);
        EXPECT_EQ(plan.squares, c.squares);
        EXPECT_EQ(plan.empty(), c.points == 0);
        EXPECT_EQ(board::ClearPoints(plan), c.points);
    }
}

TEST(BoardRules, FullAndEmptyBoxes) {
    // The last string is y 0, so the one gap in the lower-left square is at (2, 0).
    const BoardGrid b = grid({"", "", "", "", "", "", "###", "###", "##."});
    // The arguments are x from, x to, y from, y to, with each upper bound left out of the box.
    // That is why 4, 4 describes a box with no columns.
    EXPECT_TRUE(board::IsFull(b, 0, 3, 1, 3));   // x 0-2, y 1-2
    EXPECT_FALSE(board::IsFull(b, 0, 3, 0, 3));  // (2, 0) is empty
    EXPECT_TRUE(board::IsFull(b, 4, 4, 0, 9));   // an empty box holds no empty cell
    EXPECT_FALSE(board::IsEmpty(b));
    EXPECT_TRUE(board::IsEmpty(grid({})));
}

TEST(BoardRules, PointsOfAPlacement) {
    EXPECT_EQ(board::PlacementPoints(kOne), 1);
    EXPECT_EQ(board::PlacementPoints(kEll), 3);  // the hole scores nothing
}

TEST(BoardRules, SnapOfAHeldPiece) {
    // The shipped board: lower-left (-4.5, -3.4), upper-right (4.5, 5.6), one unit a cell.
    const board::Frame f{-4.5f, -3.4f, 4.5f, 5.6f, 1.0f};
    struct Case {
        float x, y;
        bool over, overOrAbove;
        int cx, cy;
        const char* what;
    };
    const Case cases[] = {
        {-4.5f, -3.4f, true, true, 0, 0, "on the lower-left corner"},
        {-4.9f, -3.4f, true, true, 0, 0, "the cell centre just inside"},
        {-5.0f, -3.4f, false, false, 0, 0, "the cell centre on the left edge is outside"},
        {3.9f, 4.9f, true, true, 8, 8, "the top-right cell"},
        {2.0f, 6.0f, false, true, 7, 9, "above the board: only the free drag counts it"},
        {0.0f, -4.0f, false, false, 0, 0, "below the board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board::IsOverBoard(f, c.x, c.y), c.over);
        EXPECT_EQ(board::IsOverBoardOrAbove(f, c.x, c.y), c.overOrAbove);
        // The snap is not checked for positions that count as neither over nor above the board, so
        // the zeros in those cases are fillers.
        if (!c.overOrAbove) continue;
        const board::Cell cell = board::SnappedCell(f, c.x, c.y);
        EXPECT_EQ(cell.x, c.cx);
        EXPECT_EQ(cell.y, c.cy);
    }
    // Far past the top-right the snap is capped one past the board, never further.
    const board::Cell capped = board::SnappedCell(f, 40.0f, 40.0f);
    EXPECT_EQ(capped.x, 9);
    EXPECT_EQ(capped.y, 9);
}

TEST(BoardRules, SuperBlockTakesItsRowAndColumn) {
    struct Case {
        BoardGrid b;
        bool otherwiseEmpty;
        const char* what;
    };
    BoardGrid alone = grid({});
    alone(4, 2) = 10;  // the super block's own cell
    BoardGrid withOthers = alone;
    // This cell shares neither row 2 nor column 4 with the super block, so the check has to look
    // beyond the lines being cleared.
    withOthers(0, 8) = 1;
    const Case cases[] = {
        {alone, true, "alone on the board"},
        {withOthers, false, "another cell anywhere"},
        {grid({}), true, "on an empty board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardGrid b = c.b;
        // The arguments are x then y, so 4 comes back as the column and 2 as the row. The block's
        // own cell is left out of otherwiseEmpty, whether it is filled or not.
        const board::SuperBlockPlan plan = board::PlanSuperBlock(b, 4, 2);
        EXPECT_EQ(plan.otherwiseEmpty, c.otherwiseEmpty);
        ASSERT_EQ(plan.rows.size(), 1);
        ASSERT_EQ(plan.cols.size(), 1);
        EXPECT_EQ(plan.rows[0], 2);
        EXPECT_EQ(plan.cols[0], 4);
    }
    BoardGrid b = full();
    board::ApplySuperBlock(b, board::PlanSuperBlock(b, 4, 2));
    // The comparison works both ways: the 17 cells of the cross must be empty and the other 64
    // must still be filled.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(b(x, y) == BoardGrid::kEmpty, x == 4 || y == 2) << x << "," << y;
}

}  // namespace
