// Turning a queue piece to its next orientation, rebuilt at once in its slot.
#include "pieces/block.h"
#include "pieces/block_data.h"
#include "platform/engine/log.h"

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
    showRotateIndex();
}

void Block::BlockRotate2() {
    plat::Log::Info("BlockRotate 2 iscalled");
    if (!isRotate) {
        // Paid for by a rotate video: its reward completes the turn.
        const plat::Ref<Block> self(this);
        watchRotateVideo([self] {
            Block* b = self.get();
            if (!b) return;
            b->isRotate = true;
            paidTurnDone();
            b->BlockRotate2();
        });
        return;
    }
    plat::Log::Info("BlockRotate 2 iscalled");
    isRotate = false;
    if (blockType == BlockType::I1 || blockType == BlockType::O) return;
    curentRotateIndex = NextRotateIndex(blockType, curentRotateIndex);
    if (blockType == BlockType::I2 || blockType == BlockType::I3 || blockType == BlockType::I4 || blockType == BlockType::I5)
        plat::Log::Info("Cureinde:" + std::to_string(curentRotateIndex));
    showRotateIndex();
}

void Block::showRotateIndex() {
    // A turn's index always has a mask; should one ever be missing, the piece is rebuilt
    // with the mask it had.
    const CellMask* mask = array;
    if (const BlockData* catalogue = BlockData::Instance())
        if (const CellMask* next = catalogue->GetBlockArray(blockType, curentRotateIndex)) mask = next;
    if (!mask) return;
    blockState = BLOCKSTATE::QUEUE;
    rebuildFromMask(mask);
}
