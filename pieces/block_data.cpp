/*
 * Keeps the cell masks of the shape kinds as compile-time constants and hands out pointers to them
 * by kind and orientation index. Awake registers the component in _instance, Block::setType and
 * Block::showRotateIndex fetch it through Instance, and GetBlockArray picks the mask whose width
 * and height then size the piece. An Awake must therefore run before the first piece is built:
 * with nothing registered, setType logs a failure and showRotateIndex keeps the current mask. The
 * order of the masks inside GetBlockArray decides what a turn looks like, because
 * Block::NextRotateIndex just steps the index.
 */
#include "pieces/block_data.h"

#include <initializer_list>

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace {
namespace masks {

// Written column by column (x = 0 first), each column from the bottom row upward. Built at
// compile time and shared by every catalogue.
constexpr CellMask i1_Block_1x1 = CellMask::FromColumns({{1}});
// The inner braces are columns, so one column of two cells stands upright, one wide and two high;
// the next mask has two columns of one cell and lies flat.
constexpr CellMask i2_Block_1x2 = CellMask::FromColumns({{1, 1}});
constexpr CellMask i2_Block_2x1 = CellMask::FromColumns({{1}, {1}});
constexpr CellMask i3_Block_1x3 = CellMask::FromColumns({{1, 1, 1}});
constexpr CellMask i3_Block_3x1 = CellMask::FromColumns({{1}, {1}, {1}});
constexpr CellMask i4_Block_1x4 = CellMask::FromColumns({{1, 1, 1, 1}});
constexpr CellMask i4_Block_4x1 = CellMask::FromColumns({{1}, {1}, {1}, {1}});
constexpr CellMask i5_Block_1x5 = CellMask::FromColumns({{1, 1, 1, 1}});
constexpr CellMask i5_Block_5x1 = CellMask::FromColumns({{1}, {1}, {1}, {1}});
// Column 0 is {0, 1}, so the bottom left cell is empty. With w = 2, Block::createCells leaves slot
// 0 of listSprite null and fills slots 1, 2 and 3 (x + y * w).
constexpr CellMask a_Block_2x2_1 = CellMask::FromColumns({{0, 1}, {1, 1}});
constexpr CellMask a_Block_2x2_2 = CellMask::FromColumns({{1, 0}, {1, 1}});
constexpr CellMask a_Block_2x2_3 = CellMask::FromColumns({{1, 1}, {0, 1}});
constexpr CellMask a_Block_2x2_4 = CellMask::FromColumns({{1, 1}, {1, 0}});
constexpr CellMask o_Block_2x2_5 = CellMask::FromColumns({{1, 1}, {1, 1}});
// Three columns of two rows: the top row is full and one more cell hangs below its left end.
constexpr CellMask l_Block_3x2_1 = CellMask::FromColumns({{1, 1}, {0, 1}, {0, 1}});
constexpr CellMask l_Block_3x2_2 = CellMask::FromColumns({{1, 0}, {1, 0}, {1, 1}});
constexpr CellMask l_Block_2x3_3 = CellMask::FromColumns({{1, 1, 1}, {1, 0, 0}});
constexpr CellMask l_Block_2x3_4 = CellMask::FromColumns({{0, 0, 1}, {1, 1, 1}});
constexpr CellMask N_Block_3x3_1 = CellMask::FromColumns({{1, 1, 1}, {0, 0, 1}, {0, 0, 1}});
constexpr CellMask N_Block_3x3_2 = CellMask::FromColumns({{0, 0, 1}, {0, 0, 1}, {1, 1, 1}});
constexpr CellMask N_Block_3x3_3 = CellMask::FromColumns({{1, 0, 0}, {1, 0, 0}, {1, 1, 1}});
constexpr CellMask N_Block_3x3_4 = CellMask::FromColumns({{1, 1, 1}, {1, 0, 0}, {1, 0, 0}});
// The centre cell and its four neighbours, unchanged by a quarter turn, so one mask serves the
// whole kind.
constexpr CellMask P_Block_3x3_1 = CellMask::FromColumns({{0, 1, 0}, {1, 1, 1}, {0, 1, 0}});
constexpr CellMask NT_Block_3x3_1 = CellMask::FromColumns({{1, 1, 1}, {0, 1, 0}, {0, 1, 0}});
constexpr CellMask NT_Block_3x3_2 = CellMask::FromColumns({{0, 1, 0}, {0, 1, 0}, {1, 1, 1}});
constexpr CellMask NT_Block_3x3_3 = CellMask::FromColumns({{1, 0, 0}, {1, 1, 1}, {1, 0, 0}});
constexpr CellMask NT_Block_3x3_4 = CellMask::FromColumns({{0, 0, 1}, {1, 1, 1}, {0, 0, 1}});
// The left column fills rows 0 and 1, the right column rows 1 and 2. The next mask is its mirror
// image, which no turn of this one can produce.
constexpr CellMask z_Block_2x3_1 = CellMask::FromColumns({{1, 1, 0}, {0, 1, 1}});
constexpr CellMask z_Block_2x3_2 = CellMask::FromColumns({{0, 1, 1}, {1, 1, 0}});
constexpr CellMask z_Block_3x2_3 = CellMask::FromColumns({{0, 1}, {1, 1}, {1, 0}});
constexpr CellMask z_Block_3x2_4 = CellMask::FromColumns({{1, 0}, {1, 1}, {0, 1}});
constexpr CellMask t_Block_2x3_5 = CellMask::FromColumns({{0, 1, 0}, {1, 1, 1}});
constexpr CellMask t_Block_2x3_6 = CellMask::FromColumns({{1, 1, 1}, {0, 1, 0}});
constexpr CellMask t_Block_3x2_5 = CellMask::FromColumns({{1, 0}, {1, 1}, {1, 0}});
constexpr CellMask t_Block_3x2_6 = CellMask::FromColumns({{0, 1}, {1, 1}, {0, 1}});
constexpr CellMask c_Block_3x2_7 = CellMask::FromColumns({{1, 1}, {1, 0}, {1, 1}});
constexpr CellMask c_Block_3x2_8 = CellMask::FromColumns({{1, 1}, {0, 1}, {1, 1}});
constexpr CellMask c_Block_2x3_7 = CellMask::FromColumns({{1, 1, 1}, {1, 0, 1}});
constexpr CellMask c_Block_2x3_8 = CellMask::FromColumns({{1, 0, 1}, {1, 1, 1}});

}  // namespace masks

// The mask at index r of a kind's orientations, or null past either end.
const CellMask* orientation(std::initializer_list<const CellMask*> byIndex, int r) {
    // The size is cast to int so that the comparison stays signed and a negative r is not turned
    // into a huge unsigned number. With two masks, r = 1 gives the second and r = 2 gives null.
    if (r < 0 || r >= static_cast<int>(byIndex.size())) return nullptr;
    // An initializer_list has no index operator, hence begin(). The list dies with the caller's
    // return statement, but the pointer copied out of it refers to a static mask and stays valid.
    return byIndex.begin()[r];
}

}  // namespace

plat::Ref<BlockData> BlockData::_instance;

// Callers must still test the result: the error is only logged, and null comes back to them.
BlockData* BlockData::Instance() {
    BlockData* data = _instance.get();
    if (!data) plat::Log::Error("BlockData is Null");
    return data;
}

// The fields are const pointers, so they can be set only here. The masks:: prefix is needed
// because the bare name would mean the field itself, not the constant of the same name.
BlockData::BlockData()
    : i1_Block_1x1(&masks::i1_Block_1x1),
      i2_Block_1x2(&masks::i2_Block_1x2),
      i2_Block_2x1(&masks::i2_Block_2x1),
      i3_Block_1x3(&masks::i3_Block_1x3),
      i3_Block_3x1(&masks::i3_Block_3x1),
      i4_Block_1x4(&masks::i4_Block_1x4),
      i4_Block_4x1(&masks::i4_Block_4x1),
      i5_Block_1x5(&masks::i5_Block_1x5),
      i5_Block_5x1(&masks::i5_Block_5x1),
      a_Block_2x2_1(&masks::a_Block_2x2_1),
      a_Block_2x2_2(&masks::a_Block_2x2_2),
      a_Block_2x2_3(&masks::a_Block_2x2_3),
      a_Block_2x2_4(&masks::a_Block_2x2_4),
      o_Block_2x2_5(&masks::o_Block_2x2_5),
      l_Block_3x2_1(&masks::l_Block_3x2_1),
      l_Block_3x2_2(&masks::l_Block_3x2_2),
      l_Block_2x3_3(&masks::l_Block_2x3_3),
      l_Block_2x3_4(&masks::l_Block_2x3_4),
      N_Block_3x3_1(&masks::N_Block_3x3_1),
      N_Block_3x3_2(&masks::N_Block_3x3_2),
      N_Block_3x3_3(&masks::N_Block_3x3_3),
      N_Block_3x3_4(&masks::N_Block_3x3_4),
      P_Block_3x3_1(&masks::P_Block_3x3_1),
      NT_Block_3x3_1(&masks::NT_Block_3x3_1),
      NT_Block_3x3_2(&masks::NT_Block_3x3_2),
      NT_Block_3x3_3(&masks::NT_Block_3x3_3),
      NT_Block_3x3_4(&masks::NT_Block_3x3_4),
      z_Block_2x3_1(&masks::z_Block_2x3_1),
      z_Block_2x3_2(&masks::z_Block_2x3_2),
      z_Block_3x2_3(&masks::z_Block_3x2_3),
      z_Block_3x2_4(&masks::z_Block_3x2_4),
      t_Block_2x3_5(&masks::t_Block_2x3_5),
      t_Block_2x3_6(&masks::t_Block_2x3_6),
      t_Block_3x2_5(&masks::t_Block_3x2_5),
      t_Block_3x2_6(&masks::t_Block_3x2_6),
      c_Block_3x2_7(&masks::c_Block_3x2_7),
      c_Block_3x2_8(&masks::c_Block_3x2_8),
      c_Block_2x3_7(&masks::c_Block_2x3_7),
      c_Block_2x3_8(&masks::c_Block_2x3_8) {}

void BlockData::Describe(plat::TypeBuilder<BlockData>&) {}

void BlockData::Awake() {
    // Each scene load brings a fresh catalogue that replaces the registered one. The old one
    // survived the load but holds the same masks, so it goes rather than pile up one per reload.
    if (BlockData* earlier = _instance.get(); earlier && earlier != this)
        if (plat::World* world = earlier->gameObject()->world()) world->Destroy(earlier->gameObject());
    // Set after the search for an earlier catalogue, since assigning first would overwrite the
    // only reference through which the old one is found.
    _instance = this;
    if (plat::Object* obj = gameObject())
        if (plat::World* world = obj->world()) world->DontDestroyOnLoad(obj);
}

const CellMask* BlockData::GetBlockArray(BlockType _blockType, int _rotateIndex) const {
    // Having no default label lets the compiler warn when a kind is added to BlockType without a
    // case here.
    switch (_blockType) {
        // Shapes that look the same every way round answer every index.
        case BlockType::I1:
            return i1_Block_1x1;
        case BlockType::O:
            return o_Block_2x2_5;
        case BlockType::P:
            // Unlike I1 and O, this kind is not skipped by Block::BlockRotate, so its index keeps
            // cycling from 0 to 3 and the piece is rebuilt with this same mask.
            return P_Block_3x3_1;
        // Bars: vertical, then horizontal.
        case BlockType::I2:
            // NextRotateIndex flips a bar between 0 and 1, so a turn swaps width and height: 1 by
            // 2 becomes 2 by 1.
            return orientation({i2_Block_1x2, i2_Block_2x1}, _rotateIndex);
        case BlockType::I3:
            return orientation({i3_Block_1x3, i3_Block_3x1}, _rotateIndex);
        case BlockType::I4:
            return orientation({i4_Block_1x4, i4_Block_4x1}, _rotateIndex);
        case BlockType::I5:
            return orientation({i5_Block_1x5, i5_Block_5x1}, _rotateIndex);
        // Quarter turns counter-clockwise, which is not the order of the field names.
        case BlockType::L:
            return orientation({l_Block_2x3_3, l_Block_3x2_2, l_Block_2x3_4, l_Block_3x2_1}, _rotateIndex);
        case BlockType::Z:
            // Indices 0 and 2 are a quarter turn apart, as are 1 and 3, but the two pairs mirror
            // each other. Stepping from 0 to 1 therefore flips the shape.
            return orientation({z_Block_2x3_1, z_Block_2x3_2, z_Block_3x2_3, z_Block_3x2_4}, _rotateIndex);
        case BlockType::C:
            // The gap faces right, left, up, then down, so the step from 0 to 1 is a half turn.
            return orientation({c_Block_2x3_7, c_Block_2x3_8, c_Block_3x2_7, c_Block_3x2_8}, _rotateIndex);
        case BlockType::A:
            // The empty corner is bottom left, top left, bottom right, then top right.
            return orientation({a_Block_2x2_1, a_Block_2x2_2, a_Block_2x2_3, a_Block_2x2_4}, _rotateIndex);
        case BlockType::T:
            // The single cell points left, right, up, then down from the row of three.
            return orientation({t_Block_2x3_5, t_Block_2x3_6, t_Block_3x2_5, t_Block_3x2_6}, _rotateIndex);
        case BlockType::N:
            // The corner where the arms meet goes top left, top right, bottom right, bottom left:
            // clockwise quarter turns, against the direction of L.
            return orientation({N_Block_3x3_1, N_Block_3x3_2, N_Block_3x3_3, N_Block_3x3_4}, _rotateIndex);
        case BlockType::NT:
            // The bar of three lies on the left, right, bottom, then top edge, with the stem
            // pointing to the opposite side.
            return orientation({NT_Block_3x3_1, NT_Block_3x3_2, NT_Block_3x3_3, NT_Block_3x3_4},
                               _rotateIndex);
    }
    // A value outside the enumeration, e.g. from a damaged saved game.
    return nullptr;
}
