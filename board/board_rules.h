#pragma once
// The rules of the board as pure functions over a grid: where a shape fits, which cell a held
// piece snaps to, what a placement clears and what it scores. The game controller's named
// operations animate and draw what these decide; tests check them on plain grids.
#include "board/board_grid.h"
#include "board/cell_mask.h"

namespace board {

// The whole w x h box on the board with its lower-left at (cx, cy), every filled cell of the
// shape on an empty board cell.
bool FitsAt(const BoardGrid& b, const CellMask& shape, int w, int h, int cx, int cy);
// Some lower-left corner that keeps the whole box on the board fits.
bool FitsAnywhere(const BoardGrid& b, const CellMask& shape, int w, int h);

// Every cell of the box from (x0, y0) up to but excluding (x1, y1) is occupied.
bool IsFull(const BoardGrid& b, int x0, int x1, int y0, int y1);
bool IsEmpty(const BoardGrid& b);

// The board's rectangle in world units, lower-left and upper-right corners, and the cell side.
struct Frame {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    float cell = 1;
};
struct Cell {
    int x = 0;
    int y = 0;
};
// A held piece whose lower-left corner is at (px, py) is over the board when the centre of its
// lower-left cell lies strictly inside the frame.
bool IsOverBoard(const Frame& f, float px, float py);
// The same test without the top edge: a piece dragged freely snaps above the board and is then
// refused by the fit.
bool IsOverBoardOrAbove(const Frame& f, float px, float py);
// The cell under the centre of the lower-left cell, each index capped at 9 (one past the board,
// which every fit refuses). Meaningful only where the over-board test holds.
Cell SnappedCell(const Frame& f, float px, float py);

// Everything one queue piece clears: full columns and rows, and the full 3 x 3 squares as a
// mask of nine bits (bit sx + 3 * sy for the square whose lower-left cell is (3 sx, 3 sy)).
// Found on one board, so a cell shared by a line and a square counts once.
struct ClearPlan {
    LineList rows;
    LineList cols;
    unsigned squares = 0;

    bool hasSquare(int sx, int sy) const { return (squares >> (sx + 3 * sy)) & 1u; }
    bool empty() const { return rows.empty() && cols.empty() && squares == 0; }
};
ClearPlan FindClears(const BoardGrid& b);
// One point per distinct cell the plan clears.
int ClearPoints(const ClearPlan& plan);
// One point per filled cell of the placed shape.
int PlacementPoints(const CellMask& shape);

// A super block dropped on (x, y) takes its row and its column, whatever they hold. Whether the
// rest of the board was empty is settled before the cells go: a super block dropped on an
// otherwise empty board earns no empty-board bonus.
struct SuperBlockPlan {
    LineList rows;
    LineList cols;
    bool otherwiseEmpty = true;
};
SuperBlockPlan PlanSuperBlock(const BoardGrid& b, int x, int y);
// Empties the plan's row and column in the grid.
void ApplySuperBlock(BoardGrid& b, const SuperBlockPlan& plan);

}  // namespace board
