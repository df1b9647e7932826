// The size probe of a sprite file, as any bytes: a size it gives is finite and positive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backends/sdl/svg_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto s = plat::parseSvgSize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (s && !(std::isfinite(s->w) && std::isfinite(s->h) && s->w > 0 && s->h > 0)) __builtin_trap();
    return 0;
}
