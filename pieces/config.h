#pragma once
// Process-wide constants of the board: world units, piece scales, the design screen, and the
// numeric block codes with their cell masks. World x grows to the right, y upward; one board
// cell is CELL_SIZE wide and high; a piece's position is the lower-left corner of its mask.
#include "board/cell_mask.h"

struct Config {
    static constexpr float CELL_SIZE = 1.0f;
    // A piece waiting in the queue: cell sprites drawn at this scale and spaced this much apart.
    static constexpr float CELL_SCALE_SMALL = 0.75f;
    // Cell sprites of a piece under the finger, slightly larger than the board's cells.
    static constexpr float CELL_SCALE_SELECTION = 1.2f;
    // Cell spacing while held and cell sprite scale once on the board.
    static constexpr float CELL_SCALE_NORMAL = 1.0f;
    static constexpr float SCREEN_HEIGHT = 16.0f;
    static constexpr float SCREEN_WIDTH = 9.6f;

    // These codes are not the shape kinds in play (see BlockType); the game only uses them to
    // get the one-cell mask of the super block. Declared in the order the lookup tests them.
    static constexpr int TYPE_BLOCK_O_VUONG_1X1 = 10;
    static constexpr int TYPE_BLOCK_2_O_DOC = 1;
    static constexpr int TYPE_BLOCK_2_O_NGANG = 2;
    static constexpr int TYPE_BLOCK_3_O_DOC = 3;
    static constexpr int TYPE_BLOCK_3_O_NGANG = 4;
    static constexpr int TYPE_BLOCK_3_O_NGANG_1 = 11;
    static constexpr int TYPE_BLOCK_3_O_NGANG_2 = 12;
    static constexpr int TYPE_BLOCK_4_O_DOC = 5;
    static constexpr int TYPE_BLOCK_4_O_NGANG = 6;
    static constexpr int TYPE_BLOCK_5_O_DOC = 7;
    static constexpr int TYPE_BLOCK_5_O_NGANG = 8;
    static constexpr int TYPE_BLOCK_O_VUONG_2X2 = 9;
    static constexpr int TYPE_BLOCK_O_VUONG_2X2_1 = 13;
    static constexpr int TYPE_BLOCK_O_VUONG_2X2_2 = 14;
    static constexpr int TYPE_BLOCK_0_3x2 = 15;
    static constexpr int TYPE_BLOCK_1_3x2 = 16;
    static constexpr int TYPE_BLOCK_2_3x2 = 17;
    static constexpr int TYPE_BLOCK_3_3x2 = 18;

    // Shared read-only masks; every holder points at these same instances.
    static const CellMask* const ARRAY_BLOCK_2_O_DOC;
    static const CellMask* const ARRAY_BLOCK_2_O_NGANG;
    static const CellMask* const ARRAY_BLOCK_3_O_DOC;
    static const CellMask* const ARRAY_BLOCK_3_O_NGANG;
    static const CellMask* const ARRAY_BLOCK_4_O_DOC;
    static const CellMask* const ARRAY_BLOCK_4_O_NGANG;
    static const CellMask* const ARRAY_BLOCK_5_O_DOC;
    static const CellMask* const ARRAY_BLOCK_5_O_NGANG;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_2X2;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_1X1;
    static const CellMask* const ARRAY_BLOCK_3_O_NGANG_1;
    static const CellMask* const ARRAY_BLOCK_3_O_NGANG_2;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_2X2_1;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_2X2_2;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_3X2;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_3X2_1;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_3X2_2;
    static const CellMask* const ARRAY_BLOCK_O_VUONG_3X2_3;
    // Has no code, so the lookup never returns it.
    static const CellMask* const ARRAY_BLOCK_O_VUONG_2X2_3;

    // The mask of the code equal to typeB, or null when no code matches; callers check for null.
    static const CellMask* GetArrayBlockFromType(int typeB);
};
