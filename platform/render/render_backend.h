#pragma once
// The renderer a backend provides. Sprites are our own SVG files named like "Classic/board_1"
// (assets/sprites/Classic/board_1.svg), rasterised by the backend at the pixel size they are drawn at.
#include <string>
#include <string_view>

#include "platform/render/draw_list.h"

namespace plat {

struct SizeF {
    float w = 0, h = 0;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
    float pixelSize = 24;  // font size in window pixels
    bool bold = false;
    float wrapWidth = 0;  // window pixels; 0 = one line
    TextAlign align = TextAlign::Center;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Window (or off-screen target) size in pixels.
    virtual SizeF outputSize() const = 0;

    // Resolves a sprite name once; a missing or unreadable file logs its path and gives -1.
    virtual SpriteId sprite(std::string_view name) = 0;
    // Natural size of a sprite in world units (the SVG's size at 100 px per unit).
    virtual SizeF spriteSize(SpriteId id) const = 0;
    // True when the sprite has no transparent pixel; a backend that cannot tell says false.
    virtual bool spriteOpaque(SpriteId) { return false; }

    // Text blocks are created once per label and re-laid out only when their content changes.
    virtual TextId createText() = 0;
    virtual void destroyText(TextId id) = 0;
    // Returns the laid-out size in pixels.
    virtual SizeF setText(TextId id, std::string_view utf8, const TextStyle& style) = 0;

    // Loads a PNG (e.g. a screenshot) as a texture; -1 and a log line on failure.
    virtual TextureId loadTexture(const std::string& path) = 0;
    virtual void releaseTexture(TextureId id) = 0;

    // Draws one frame and shows it.
    virtual void submit(const DrawList& list) = 0;
    // Writes the last submitted frame as a PNG file (atomically); false and a log line on failure.
    virtual bool capturePng(const std::string& path) = 0;
};

}  // namespace plat
