/*
 * Supplies a piece's fixed geometry and sprite names, and hands a finished drop to the game. Home
 * centres, drawing corner and touch box are plain calculations from Config and the arguments.
 * Sprite names follow the theme passed in, while Start copies the stored theme into myTheme. A
 * drop ends with the owner in mainGameScript taking over.
 */
#include "pieces/block.h"

#include <cmath>

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "pieces/theme_prefs.h"
#include "pieces/theme_sprites.h"

void Block::Describe(plat::TypeBuilder<Block>& t) {
    t.field("spriteModel", &Block::spriteModel)
        .field("queueBlockIndex", &Block::queueBlockIndex)
        .field("blockState", &Block::blockState)
        .field("color", &Block::color)
        .field("isRotate", &Block::isRotate)
        .op("BlockRotate", &Block::BlockRotate)
        .op("BlockRotate2", &Block::BlockRotate2);
}

// Slot 1 is at x = 0; with a width of 9, slots 0 and 2 would be at -3 and 3.
plat::Vec3 Block::QueueSlotCenter(int index) {
    return {Config::SCREEN_WIDTH * static_cast<float>(index - 1) / 3.0f, -6.0f, 0.0f};
}

plat::Vec3 Block::SuperBlockHolderCenter() { return {std::fabs(Config::SCREEN_WIDTH / -3.0f), 6.0f, 0.0f}; }

plat::Vec3 Block::CornerForCentre(plat::Vec3 c, int width, int height, float scale) {
    return c - plat::Vec3{scale * Config::CELL_SIZE * static_cast<float>(width) / 2.0f,
                          scale * Config::CELL_SIZE * static_cast<float>(height) / 2.0f, 0.0f};
}

// The one cell added to each size is split between two sides: a 3 x 1 piece reaches 2 small cells
// sideways and 1 up and down from c.
plat::Bounds Block::TouchBox(plat::Vec3 c, int width, int height) {
    const plat::Vec3 half{Config::CELL_SCALE_SMALL * Config::CELL_SIZE * static_cast<float>(width + 1) / 2.0f,
                          Config::CELL_SCALE_SMALL * Config::CELL_SIZE * static_cast<float>(height + 1) / 2.0f, 0.0f};
    return plat::Bounds::fromMinMax(c - half, c + half);
}

bool Block::CheckPointIn(plat::Vec3 point) const {
    // Touches carry the camera's depth; the box is flat, so only x and y count.
    return bounds.Contains({point.x, point.y, 0.0f});
}

int Block::TypeClamper(int value) {
    if (value < 5) return value;
    return plat::Random::Range(1, 4);
}

std::string Block::CurrentThemeName() { return theme_prefs::CurentThemes_2.get(); }

std::string Block::CellSpriteName(std::string_view theme, int n) {
    return std::string(theme_sprites::Cell(theme, n, theme_sprites::CellUse::Placed).view());
}

std::string Block::SuperBlockSpriteName(std::string_view theme) {
    // The name can be null, which std::string must not be built from, so that case returns an
    // empty string.
    const char* name = theme_sprites::SuperBlock(theme);
    return name ? name : std::string();
}

void Block::Start() {
    isRotate = true;
    myTheme = CurrentThemeName();
}

void Block::OnTagPosFinished(const std::string& selectedBlock) {
    if (PieceOwner* owner = mainGameScript.get()) {
        owner->FinishTagPos(selectedBlock);
        return;
    }
    plat::Log::Error("Block: a drop finished with no game controller to place it");
}
