#pragma once
// The natural size of one of our SVG sprites, read from its root element without rasterising it,
// so that sprite sizes are known before (or without) any drawing.
#include <optional>
#include <string_view>

namespace plat {

struct SvgSize {
    float w = 0, h = 0;  // CSS pixels at 96 per inch, as the rasteriser counts them
};

// width/height of the root <svg> element; a missing or relative one falls back to the viewBox.
// nullopt when the text is not an SVG document or gives no finite positive size.
std::optional<SvgSize> parseSvgSize(std::string_view text);

}  // namespace plat
