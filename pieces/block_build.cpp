// Building a piece: the queue piece of a given kind and the one-cell super block.
#include <stdexcept>
#include <string>

#include "pieces/block.h"
#include "pieces/block_data.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

void Block::setType(int newType, int newQueueBlockIndex) {
    queueBlockIndex = newQueueBlockIndex;
    type = newType;
    originCenterBlockPos = QueueSlotCenter(queueBlockIndex);
    // Kind 0 is an empty slot: it keeps its home but draws nothing.
    if (type == 0) return;
    try {
        blockType = static_cast<BlockType>(type);
        // The bars have two orientations, every other kind four (kinds with one mask answer any).
        curentRotateIndex = (type >= 2 && type <= 5) ? plat::Random::Range(0, 2) : plat::Random::Range(0, 4);
        const BlockData* catalogue = BlockData::Instance();
        if (!catalogue) throw std::runtime_error("no shape catalogue to build kind " + std::to_string(type));
        const CellMask* mask = catalogue->GetBlockArray(blockType, curentRotateIndex);
        if (!mask)
            throw std::runtime_error("no mask for kind " + std::to_string(type) + " orientation " +
                                     std::to_string(curentRotateIndex));
        blockState = BLOCKSTATE::QUEUE;
        rebuildFromMask(mask);
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("ERROR:") + e.what());
    }
}

void Block::rebuildFromMask(const CellMask* mask) {
    array = mask;
    w = mask->width();
    h = mask->height();
    destroyCells(listSprite);
    listSprite.assign(static_cast<std::size_t>(w * h), nullptr);
    transform().localScale = plat::Vec3::one();
    transform().setPosition(CornerForCentre(originCenterBlockPos, w, h, Config::CELL_SCALE_SMALL));
    bounds = TouchBox(originCenterBlockPos, w, h);
    type = TypeClamper(type);
    myTheme = CurrentThemeName();
    color = plat::Random::Range(1, 10);
    createCells();
    constructBlock();
}

void Block::destroyCells(std::vector<plat::Ref<plat::SpriteRenderer>>& cells) {
    for (const auto& cell : cells)
        if (plat::SpriteRenderer* sr = cell.get()) gameObject()->world()->Destroy(sr->gameObject());
}

void Block::createCells() {
    const std::string sprite = CellSpriteName(myTheme, color);
    plat::World* world = gameObject()->world();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (array->at(x, y) == 0) continue;
            plat::Object* cell = world->Instantiate(spriteModel.get(), gameObject());
            if (!cell) continue;  // the engine has logged the missing template
            // A cell without a sprite stays attached but out of the layout and the animations.
            plat::SpriteRenderer* sr = cell->GetComponent<plat::SpriteRenderer>();
            if (!sr) continue;
            if (!sprite.empty()) sr->SetSprite(sprite);
            listSprite[static_cast<std::size_t>(x + y * w)] = sr;
        }
    }
}

void Block::setTypeSuberBlock() {
    originCenterBlockPos = SuperBlockHolderCenter();
    array = Config::GetArrayBlockFromType(Config::TYPE_BLOCK_O_VUONG_1X1);
    w = 1;
    h = 1;
    blockState = BLOCKSTATE::SUPERBLOCK;
    listSprite_2.assign(static_cast<std::size_t>(w * h), nullptr);
    transform().localScale = plat::Vec3::one();
    // Relative to the holder, which sits at the world origin; the touch box and the return are
    // in world units.
    transform().localPosition = CornerForCentre(originCenterBlockPos, w, h, Config::CELL_SCALE_SMALL);
    bounds = TouchBox(originCenterBlockPos, w, h);
    myTheme = CurrentThemeName();
    // The template has no children of its own, so the cell becomes the piece's first child, which
    // is where a theme change looks for it.
    plat::Object* cell = gameObject()->world()->Instantiate(spriteModel.get(), gameObject());
    superBlockReference = cell;
    if (cell) {
        if (plat::SpriteRenderer* sr = cell->GetComponent<plat::SpriteRenderer>()) {
            const std::string sprite = SuperBlockSpriteName(myTheme);
            if (!sprite.empty()) sr->SetSprite(sprite);
            listSprite_2[0] = sr;
        }
    }
    constructBlock_2();
}

namespace {
void layoutAtQueueScale(const std::vector<plat::Ref<plat::SpriteRenderer>>& cells, int w) {
    constexpr float k = Config::CELL_SCALE_SMALL;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        plat::SpriteRenderer* sr = cells[i].get();
        if (!sr) continue;
        const int y = static_cast<int>(i) / w;
        const int x = static_cast<int>(i) - y * w;
        sr->transform().localScale = {k, k, 1.0f};
        sr->transform().localPosition = {(static_cast<float>(x) + 0.5f) * k * Config::CELL_SIZE,
                                         (static_cast<float>(y) + 0.5f) * k * Config::CELL_SIZE, 0.0f};
    }
}
}  // namespace

void Block::constructBlock() {
    if (blockState != BLOCKSTATE::QUEUE) return;
    layoutAtQueueScale(listSprite, w);
}

void Block::constructBlock_2() {
    if (blockState != BLOCKSTATE::QUEUE && blockState != BLOCKSTATE::SUPERBLOCK) return;
    layoutAtQueueScale(listSprite_2, w);
}
