#pragma once
#include <cstdint>

namespace plat {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // "#rrggbb" or "#rrggbbaa"; anything else gives white.
    static Color fromHex(const char* hex);
    std::uint8_t r8() const;
    std::uint8_t g8() const;
    std::uint8_t b8() const;
    std::uint8_t a8() const;
};

}  // namespace plat
