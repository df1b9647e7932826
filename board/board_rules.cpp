/*
 * Decides where shapes fit, what a placement clears and how much it scores by scanning the cells
 * of a 9 x 9 grid. SnappedCell turns a world position into a corner that FitsAt accepts or
 * refuses. FindClears reads a grid that already holds the placed piece, and ClearPoints scores its
 * plan without the grid. Only ApplySuperBlock changes a grid, so PlanSuperBlock must run before
 * it.
 */
#include "board/board_rules.h"

#include <algorithm>

namespace board {

namespace {
constexpr int N = BoardGrid::kSize;
}

bool FitsAt(const BoardGrid& b, const CellMask& shape, int w, int h, int cx, int cy) {
    // Tested before any cell is read, since the grid does not check its indices. A box 3 wide at
    // cx 7 is refused because 7 + 3 > 9.
    if (cx < 0 || cy < 0 || cx + w > N || cy + h > N) return false;
    for (int dx = 0; dx < w; ++dx)
        for (int dy = 0; dy < h; ++dy)
            if (shape.at(dx, dy) != 0 && b(cx + dx, cy + dy) != BoardGrid::kEmpty) return false;
    return true;
}

bool FitsAnywhere(const BoardGrid& b, const CellMask& shape, int w, int h) {
    for (int x0 = 0; x0 <= N - w; ++x0)
        for (int y0 = 0; y0 <= N - h; ++y0)
            if (FitsAt(b, shape, w, h, x0, y0)) return true;
    return false;
}

bool IsFull(const BoardGrid& b, int x0, int x1, int y0, int y1) {
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (b(x, y) == BoardGrid::kEmpty) return false;
    return true;
}

bool IsEmpty(const BoardGrid& b) {
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (b(x, y) != BoardGrid::kEmpty) return false;
    return true;
}

bool IsOverBoardOrAbove(const Frame& f, float px, float py) {
    const float half = f.cell / 2.0f;
    return px + half < f.right && px + half > f.left && py + half > f.bottom;
}

bool IsOverBoard(const Frame& f, float px, float py) {
    return IsOverBoardOrAbove(f, px, py) && py + f.cell / 2.0f < f.top;
}

Cell SnappedCell(const Frame& f, float px, float py) {
    const float half = f.cell / 2.0f;
    // Positive over the board, so truncation is the floor.
    const int x = static_cast<int>((px + half - f.left) / f.cell);
    const int y = static_cast<int>((py + half - f.bottom) / f.cell);
    // Only the upper side is capped: with cell 1 and bottom 0, py 11.2 gives 11, then 9, which
    // FitsAt refuses.
    return {std::min(x, N), std::min(y, N)};
}

ClearPlan FindClears(const BoardGrid& b) {
    ClearPlan plan;
    for (int x = 0; x < N; ++x)
        if (IsFull(b, x, x + 1, 0, N)) plan.cols.push_back(x);
    for (int y = 0; y < N; ++y)
        if (IsFull(b, 0, N, y, y + 1)) plan.rows.push_back(y);
    // For sx 2 and sy 1 the scan covers x 6 to 8 and y 3 to 5, and sets bit 5.
    for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx)
            if (IsFull(b, 3 * sx, 3 * sx + 3, 3 * sy, 3 * sy + 3)) plan.squares |= 1u << (sx + 3 * sy);
    return plan;
}

// Lines are marked first and each cell is then visited once, so a crossing row and column score 9
// + 9 - 1 = 17.
int ClearPoints(const ClearPlan& plan) {
    bool row[N] = {}, col[N] = {};
    for (int y : plan.rows) row[y] = true;
    for (int x : plan.cols) col[x] = true;
    int n = 0;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) n += row[y] || col[x] || plan.hasSquare(x / 3, y / 3) ? 1 : 0;
    return n;
}

int PlacementPoints(const CellMask& shape) { return shape.cellCount(); }

SuperBlockPlan PlanSuperBlock(const BoardGrid& b, int x0, int y0) {
    SuperBlockPlan plan;
    plan.rows.push_back(y0);
    plan.cols.push_back(x0);
    // The target cell itself is skipped, so the answer is the same whether or not the super block
    // is already written there.
    for (int x = 0; x < N && plan.otherwiseEmpty; ++x)
        for (int y = 0; y < N; ++y)
            if ((x != x0 || y != y0) && b(x, y) != BoardGrid::kEmpty) {
                plan.otherwiseEmpty = false;
                break;
            }
    return plan;
}

void ApplySuperBlock(BoardGrid& b, const SuperBlockPlan& plan) {
    for (int y : plan.rows)
        for (int x = 0; x < N; ++x) b(x, y) = BoardGrid::kEmpty;
    for (int x : plan.cols)
        for (int y = 0; y < N; ++y) b(x, y) = BoardGrid::kEmpty;
}

}  // namespace board
