/*
 * Defines a second set of cell masks, separate from those in BlockData, and finds one by its
 * integer code. The masks are constants, the ARRAY_ pointers give direct access to them, and
 * GetArrayBlockFromType searches its own table without going through those pointers.
 * Block::setTypeSuberBlock takes its one-cell mask from here, while queue pieces get theirs from
 * BlockData, so a change to a mask here does not alter a queue piece.
 */
#include "pieces/config.h"

namespace {

// Written column by column (x = 0 first), each column from the bottom row upward. Built at
// compile time, so they exist before any code can ask for them.
constexpr CellMask k2ODoc = CellMask::FromColumns({{1, 1}});
constexpr CellMask k2ONgang = CellMask::FromColumns({{1}, {1}});
constexpr CellMask k3ODoc = CellMask::FromColumns({{1, 1, 1}});
constexpr CellMask k3ONgang = CellMask::FromColumns({{1}, {1}, {1}});
constexpr CellMask k4ODoc = CellMask::FromColumns({{1, 1, 1, 1}});
constexpr CellMask k4ONgang = CellMask::FromColumns({{1}, {1}, {1}, {1}});
constexpr CellMask k5ODoc = CellMask::FromColumns({{1, 1, 1, 1, 1}});
constexpr CellMask k5ONgang = CellMask::FromColumns({{1}, {1}, {1}, {1}, {1}});
constexpr CellMask kOVuong2x2 = CellMask::FromColumns({{1, 1}, {1, 1}});
// Block::setTypeSuberBlock sets w and h to 1 itself instead of reading them from the mask, so this
// one must stay a single cell.
constexpr CellMask kOVuong1x1 = CellMask::FromColumns({{1}});
// A bottom row of three with one cell above its middle; the next mask is the same shape upside
// down.
constexpr CellMask k3ONgang1 = CellMask::FromColumns({{1, 0}, {1, 1}, {1, 0}});
constexpr CellMask k3ONgang2 = CellMask::FromColumns({{0, 1}, {1, 1}, {0, 1}});
// The bottom left cell is empty; in the next mask it is the top left one.
constexpr CellMask kOVuong2x2_1 = CellMask::FromColumns({{0, 1}, {1, 1}});
constexpr CellMask kOVuong2x2_2 = CellMask::FromColumns({{1, 0}, {1, 1}});
constexpr CellMask kOVuong3x2 = CellMask::FromColumns({{1, 1}, {1, 0}, {1, 1}});
// The top row fills columns 0 and 1, the bottom row columns 1 and 2.
constexpr CellMask kOVuong3x2_1 = CellMask::FromColumns({{0, 1}, {1, 1}, {1, 0}});
// A bottom row of three with a cell above its left end. A half turn gives the next mask: a top row
// with a cell below its right end.
constexpr CellMask kOVuong3x2_2 = CellMask::FromColumns({{1, 1}, {1, 0}, {1, 0}});
constexpr CellMask kOVuong3x2_3 = CellMask::FromColumns({{0, 1}, {0, 1}, {1, 1}});
constexpr CellMask kOVuong2x2_3 = CellMask::FromColumns({{1, 1}, {0, 1}});

}  // namespace

// The pointers are const as well as the masks, so code elsewhere can neither redirect them nor
// edit a shape.
const CellMask* const Config::ARRAY_BLOCK_2_O_DOC = &k2ODoc;
const CellMask* const Config::ARRAY_BLOCK_2_O_NGANG = &k2ONgang;
const CellMask* const Config::ARRAY_BLOCK_3_O_DOC = &k3ODoc;
const CellMask* const Config::ARRAY_BLOCK_3_O_NGANG = &k3ONgang;
const CellMask* const Config::ARRAY_BLOCK_4_O_DOC = &k4ODoc;
const CellMask* const Config::ARRAY_BLOCK_4_O_NGANG = &k4ONgang;
const CellMask* const Config::ARRAY_BLOCK_5_O_DOC = &k5ODoc;
const CellMask* const Config::ARRAY_BLOCK_5_O_NGANG = &k5ONgang;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_2X2 = &kOVuong2x2;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_1X1 = &kOVuong1x1;
const CellMask* const Config::ARRAY_BLOCK_3_O_NGANG_1 = &k3ONgang1;
const CellMask* const Config::ARRAY_BLOCK_3_O_NGANG_2 = &k3ONgang2;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_2X2_1 = &kOVuong2x2_1;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_2X2_2 = &kOVuong2x2_2;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_3X2 = &kOVuong3x2;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_3X2_1 = &kOVuong3x2_1;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_3X2_2 = &kOVuong3x2_2;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_3X2_3 = &kOVuong3x2_3;
const CellMask* const Config::ARRAY_BLOCK_O_VUONG_2X2_3 = &kOVuong2x2_3;

// The result points at a shared constant that lives as long as the program, so the caller must not
// free it.
const CellMask* Config::GetArrayBlockFromType(int typeB) {
    struct Entry {
        int code;
        const CellMask* mask;
    };
    // Same order as the declarations of the codes.
    static constexpr Entry kTable[] = {
        {TYPE_BLOCK_O_VUONG_1X1, &kOVuong1x1},     {TYPE_BLOCK_2_O_DOC, &k2ODoc},
        {TYPE_BLOCK_2_O_NGANG, &k2ONgang},         {TYPE_BLOCK_3_O_DOC, &k3ODoc},
        {TYPE_BLOCK_3_O_NGANG, &k3ONgang},         {TYPE_BLOCK_3_O_NGANG_1, &k3ONgang1},
        {TYPE_BLOCK_3_O_NGANG_2, &k3ONgang2},      {TYPE_BLOCK_4_O_DOC, &k4ODoc},
        {TYPE_BLOCK_4_O_NGANG, &k4ONgang},         {TYPE_BLOCK_5_O_DOC, &k5ODoc},
        {TYPE_BLOCK_5_O_NGANG, &k5ONgang},         {TYPE_BLOCK_O_VUONG_2X2, &kOVuong2x2},
        {TYPE_BLOCK_O_VUONG_2X2_1, &kOVuong2x2_1}, {TYPE_BLOCK_O_VUONG_2X2_2, &kOVuong2x2_2},
        {TYPE_BLOCK_0_3x2, &kOVuong3x2},           {TYPE_BLOCK_1_3x2, &kOVuong3x2_1},
        {TYPE_BLOCK_2_3x2, &kOVuong3x2_2},         {TYPE_BLOCK_3_3x2, &kOVuong3x2_3},
    };
    // The first matching entry wins, so two entries with equal codes would hide the later one.
    for (const Entry& e : kTable)
        if (e.code == typeB) return e.mask;
    // A code that is not in the table gives null, and nothing is logged.
    return nullptr;
}
