#pragma once
// What the engine hands the renderer each frame: quads of named sprites, text blocks and flat
// rectangles in window pixels, already sorted back to front. Reused frame after frame.
#include <cstdint>
#include <vector>

#include "platform/engine/color.h"

namespace plat {

using SpriteId = std::int32_t;   // -1: no sprite
using TextId = std::int32_t;     // -1: no text
using TextureId = std::int32_t;  // -1: no texture

struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, Text, Texture, Rect };
    Kind kind = Kind::Rect;
    std::int32_t id = -1;  // SpriteId, TextId or TextureId by kind
    // Destination centre and size in window pixels (y down), rotated by angle degrees
    // counter-clockwise on screen about the centre.
    float cx = 0, cy = 0, w = 0, h = 0;
    float angle = 0;
    Color tint;
    // Optional clip rectangle in window pixels (w <= 0: none).
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    Color clear{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    void reset() { commands.clear(); }
    bool operator==(const DrawList& o) const { return clear == o.clear && commands == o.commands; }
};

}  // namespace plat
