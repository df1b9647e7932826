// Turning a queue piece to its next orientation, rebuilt at once in its slot.
#include "pieces/block.h"
#include "pieces/block_data.h"

int Block::NextRotateIndex(BlockType t, int r) {
    switch (t) {
        case BlockType::I1:
        case BlockType::O: return r;
        case BlockType::I2:
        case BlockType::I3:
        case BlockType::I4:
        case BlockType::I5: return r == 0 ? 1 : 0;
        default: return (r >= 0 && r < 3) ? r + 1 : 0;
    }
}

void Block::BlockRotate() {
    if (blockType == BlockType::I1 || blockType == BlockType::O) return;
    curentRotateIndex = NextRotateIndex(blockType, curentRotateIndex);
    // The indices above always have a mask; should one ever be missing, the piece is rebuilt
    // with the mask it had.
    const CellMask* mask = array;
    if (const BlockData* catalogue = BlockData::Instance())
        if (const CellMask* next = catalogue->GetBlockArray(blockType, curentRotateIndex)) mask = next;
    if (!mask) return;
    blockState = BLOCKSTATE::QUEUE;
    rebuildFromMask(mask);
}
