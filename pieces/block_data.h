#pragma once
// The shape catalogue: the cell masks of every shape kind in each of its orientations. Pieces
// ask it for their mask when they are built and each time they turn.
#include "pieces/block_type.h"
#include "board/cell_mask.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class BlockData : public plat::Component {
  public:
    // The registered catalogue: the last one created. Reads as null once its object is destroyed.
    static plat::Ref<BlockData> _instance;
    // The registered catalogue, or null with the error "BlockData is Null" in the log.
    static BlockData* Instance();

    BlockData();

    // The mask of kind _blockType in orientation _rotateIndex, or null when the catalogue has no
    // such pair. The result is shared: callers keep the pointer and never copy or change the mask.
    const CellMask* GetBlockArray(BlockType _blockType, int _rotateIndex) const;

    // Nothing is set from the scene.
    static void Describe(plat::TypeBuilder<BlockData>& type);

    // Every catalogue points at the same process-wide masks, so a mask outlives the catalogue
    // that handed it out and it does not matter which catalogue is registered.
    const CellMask* const i1_Block_1x1;
    const CellMask* const i2_Block_1x2;
    const CellMask* const i2_Block_2x1;
    const CellMask* const i3_Block_1x3;
    const CellMask* const i3_Block_3x1;
    const CellMask* const i4_Block_1x4;
    const CellMask* const i4_Block_4x1;
    // Named after five cells but only four long: the same bars as i4.
    const CellMask* const i5_Block_1x5;
    const CellMask* const i5_Block_5x1;
    const CellMask* const a_Block_2x2_1;
    const CellMask* const a_Block_2x2_2;
    const CellMask* const a_Block_2x2_3;
    const CellMask* const a_Block_2x2_4;
    const CellMask* const o_Block_2x2_5;
    const CellMask* const l_Block_3x2_1;
    const CellMask* const l_Block_3x2_2;
    const CellMask* const l_Block_2x3_3;
    const CellMask* const l_Block_2x3_4;
    const CellMask* const N_Block_3x3_1;
    const CellMask* const N_Block_3x3_2;
    const CellMask* const N_Block_3x3_3;
    const CellMask* const N_Block_3x3_4;
    const CellMask* const P_Block_3x3_1;
    const CellMask* const NT_Block_3x3_1;
    const CellMask* const NT_Block_3x3_2;
    const CellMask* const NT_Block_3x3_3;
    const CellMask* const NT_Block_3x3_4;
    const CellMask* const z_Block_2x3_1;
    const CellMask* const z_Block_2x3_2;
    const CellMask* const z_Block_3x2_3;
    const CellMask* const z_Block_3x2_4;
    const CellMask* const t_Block_2x3_5;
    const CellMask* const t_Block_2x3_6;
    const CellMask* const t_Block_3x2_5;
    const CellMask* const t_Block_3x2_6;
    const CellMask* const c_Block_3x2_7;
    const CellMask* const c_Block_3x2_8;
    const CellMask* const c_Block_2x3_7;
    const CellMask* const c_Block_2x3_8;

  protected:
    // Registers this catalogue (replacing any earlier one) and keeps it across scene loads.
    void Awake() override;
};
