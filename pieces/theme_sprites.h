#pragma once
// Which sprite a board or piece cell shows in each of the four themes ("Classic", "Dark",
// "Light", "Blue"). Any other theme name has no sprites: callers leave the sprite as it is.
#include <string_view>

// A sprite name held without the heap, so a redraw in the middle of play allocates nothing.
struct SpriteName {
    char text[24] = {};
    bool ok = false;
    std::string_view view() const { return text; }
};

namespace theme_sprites {

// Why a cell is drawn. The themes differ by occasion, and each difference is visible to the
// player, so the occasions are kept apart rather than merged:
// - Placed: a piece's cells and the cells it leaves on the board; Light borrows the Dark set.
// - BoardFile: a cell of the board file at the start of a game, by the value's magnitude, Light
//   from its own set.
// - Restored: a cell of the saved game; Blue has no sprite there and keeps the one it has.
enum class CellUse { Placed, BoardFile, Restored };

SpriteName Cell(std::string_view theme, int value, CellUse use);
// The board's background cell: squares alternate like a chessboard of 3 x 3 squares.
const char* Shading(std::string_view theme, bool evenSquare);
// The drop preview.
const char* Shadow(std::string_view theme);
const char* SuperBlock(std::string_view theme);

}  // namespace theme_sprites
