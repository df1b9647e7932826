/*
 * Converts hex colour text to float channels, and those floats to bytes. A byte read by fromHex()
 * comes back unchanged from r8() and its siblings, because toByte() rounds instead of truncating.
 */
#include "platform/engine/color.h"

#include <cmath>
#include <cstring>

namespace plat {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t toByte(float v) {
    if (!(v > 0)) return 0;  // also catches NaN
    // Capped before the cast, so large values and infinity give 255.
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Color Color::fromHex(const char* hex) {
    if (hex == nullptr || hex[0] != '#') return white();
    const std::size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return white();
    float channels[4] = {1, 1, 1, 1};
    // "80" is 8 * 16 + 0 = 128, stored as about 0.502. Six digits fill three channels and leave
    // alpha at 1.
    for (std::size_t i = 0; i < len / 2; ++i) {
        const int hi = hexDigit(hex[1 + 2 * i]);
        const int lo = hexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return white();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::uint8_t Color::r8() const {
    return toByte(r);
}
std::uint8_t Color::g8() const {
    return toByte(g);
}
std::uint8_t Color::b8() const {
    return toByte(b);
}
std::uint8_t Color::a8() const {
    return toByte(a);
}

}  // namespace plat
