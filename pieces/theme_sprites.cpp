/*
 * Turns a theme name, and for cells a value and an occasion too, into the name of a sprite. Every
 * lookup first maps the name to an enum through themeOf and then switches over it. A name outside
 * the four falls through to an empty answer: ok stays false from Cell, the others give null. No
 * state is kept.
 */
#include "pieces/theme_sprites.h"

#include <cstdio>

namespace theme_sprites {

namespace {

enum class Theme { Classic, Dark, Light, Blue, None };

Theme themeOf(std::string_view name) {
    if (name == "Classic") return Theme::Classic;
    if (name == "Dark") return Theme::Dark;
    if (name == "Light") return Theme::Light;
    if (name == "Blue") return Theme::Blue;
    return Theme::None;
}

// The longest result is a six-letter prefix with ten digits, such as "Light/2147483648", so 16
// characters always fit the 24-byte buffer with its terminator.
SpriteName numbered(const char* prefix, long long n) {
    SpriteName s;
    std::snprintf(s.text, sizeof s.text, "%s%lld", prefix, n);
    s.ok = true;
    return s;
}

SpriteName fixed(const char* name) {
    SpriteName s;
    std::snprintf(s.text, sizeof s.text, "%s", name);
    s.ok = true;
    return s;
}

// Widened before the sign changes: -2147483648 has no positive counterpart in int, but becomes
// 2147483648 here.
long long magnitude(int v) { return v < 0 ? -static_cast<long long>(v) : v; }

}  // namespace

// For value -3, Light gives "Light/3" for BoardFile but "Dark/-3" for Placed and Restored. Classic
// and Blue ignore the value.
SpriteName Cell(std::string_view theme, int value, CellUse use) {
    switch (themeOf(theme)) {
        case Theme::Classic: return fixed("Classic/1");
        case Theme::Dark: return numbered("Dark/", use == CellUse::BoardFile ? magnitude(value) : value);
        case Theme::Light:
            return use == CellUse::BoardFile ? numbered("Light/", magnitude(value)) : numbered("Dark/", value);
        case Theme::Blue: return use == CellUse::Restored ? SpriteName{} : fixed("1_6");
        case Theme::None: break;
    }
    return {};
}

// Blue shares Light's two pictures with the squares swapped: an even square is board_4 in Light
// and board_3 in Blue.
const char* Shading(std::string_view theme, bool evenSquare) {
    switch (themeOf(theme)) {
        case Theme::Classic: return evenSquare ? "Classic/board_1" : "Classic/board_2";
        case Theme::Dark: return evenSquare ? "Dark/board_4" : "Dark/board_3";
        case Theme::Light: return evenSquare ? "Light/board_4" : "Light/board_3";
        case Theme::Blue: return evenSquare ? "Light/board_3" : "Light/board_4";
        case Theme::None: break;
    }
    return nullptr;
}

const char* Shadow(std::string_view theme) {
    switch (themeOf(theme)) {
        case Theme::Classic: return "Classic/shadow";
        case Theme::Dark: return "Dark/shadow";
        case Theme::Light:
        case Theme::Blue: return "Light/shadow";
        case Theme::None: break;
    }
    return nullptr;
}

// Blue borrows from Dark here, though its shadow comes from Light.
const char* SuperBlock(std::string_view theme) {
    switch (themeOf(theme)) {
        case Theme::Classic: return "Classic/superblock";
        case Theme::Dark:
        case Theme::Blue: return "Dark/superblock";
        case Theme::Light: return "Light/superblock";
        case Theme::None: break;
    }
    return nullptr;
}

}  // namespace theme_sprites
