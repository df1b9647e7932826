/*
 * Reads an SVG's natural size from its text alone. rootSvgAttributes() skips the prolog and
 * returns the root tag's attributes, which parseSvgSize() walks as name and quoted value pairs,
 * passing the values to parseLength() and parseViewBox(). Given sides win over the viewBox, which
 * fills in those that came out as zero or less. The pieces passed around are views into the
 * caller's text, which has to stay alive during the call.
 */
#include "platform/backends/sdl/svg_size.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>

namespace plat {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Parses a number at the start of s (strtof needs a terminated copy). Returns the characters used.
std::size_t parseNumber(std::string_view s, float& out) {
    // At most 63 characters are looked at. strtof stops at the first one that does not belong to
    // the number, so "12.5px" returns 4 and leaves "px" to the caller.
    char buf[64];
    const std::size_t n = s.size() < sizeof(buf) - 1 ? s.size() : sizeof(buf) - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    char* end = nullptr;
    out = std::strtof(buf, &end);
    return static_cast<std::size_t>(end - buf);
}

// A length in CSS pixels; 0 when it is absent, relative (%, em) or not a number; NaN, which no
// size check passes, when it is infinite ("inf", "1e39").
float parseLength(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    float v = 0;
    const std::size_t used = parseNumber(s, v);
    if (used == 0) return 0;
    if (!std::isfinite(v)) return std::numeric_limits<float>::quiet_NaN();
    std::string_view unit = s.substr(used);
    while (!unit.empty() && isSpace(unit.back())) unit.remove_suffix(1);
    // Stays 0 for an unknown unit, so "50%" counts as not given and the viewBox can supply that
    // side. "72pt" and "1in" both give 96.
    float factor = 0;
    if (unit.empty() || unit == "px")
        factor = 1;
    else if (unit == "pt")
        factor = 96.0f / 72.0f;
    else if (unit == "pc")
        factor = 16;
    else if (unit == "in")
        factor = 96;
    else if (unit == "cm")
        factor = 96.0f / 2.54f;
    else if (unit == "mm")
        factor = 96.0f / 25.4f;
    return v * factor;
}

// Reads four numbers separated by spaces or commas and keeps the last two: "0 0 200 100" gives 200
// x 100. With fewer than four, out is left untouched.
bool parseViewBox(std::string_view s, SvgSize& out) {
    float v[4];
    for (float& f : v) {
        while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
        const std::size_t used = parseNumber(s, f);
        if (used == 0) return false;
        s.remove_prefix(used);
    }
    out = {v[2], v[3]};
    return true;
}

// Finds the attributes of the root element (the text between "<svg" and its '>').
std::optional<std::string_view> rootSvgAttributes(std::string_view text) {
    std::size_t pos = 0;
    while (true) {
        pos = text.find('<', pos);
        if (pos == std::string_view::npos) return std::nullopt;
        const std::string_view rest = text.substr(pos);
        std::size_t skipTo = std::string_view::npos;
        // Tested before the plain "<!" case, because a comment may contain '>' before its real
        // end.
        if (rest.substr(0, 4) == "<!--")
            skipTo = text.find("-->", pos + 4);
        else if (rest.substr(0, 2) == "<?")
            skipTo = text.find("?>", pos + 2);
        else if (rest.substr(0, 2) == "<!")
            skipTo = text.find('>', pos + 2);
        else {
            // The first real element has to be the root. Five characters are needed because the
            // one after "<svg" is read next, to turn away longer names such as "<svgfoo".
            if (rest.size() < 5 || rest.substr(0, 4) != "<svg") return std::nullopt;
            const char after = rest[4];
            if (!isSpace(after) && after != '>' && after != '/') return std::nullopt;
            const std::size_t close = rest.find('>');
            if (close == std::string_view::npos) return std::nullopt;
            return rest.substr(4, close - 4);
        }
        if (skipTo == std::string_view::npos) return std::nullopt;
        // One past the start of the terminator is enough: what may remain of it, "->" or ">",
        // holds no '<' for the next search to stop at.
        pos = skipTo + 1;
    }
}

}  // namespace

std::optional<SvgSize> parseSvgSize(std::string_view text) {
    const std::optional<std::string_view> attrs = rootSvgAttributes(text);
    if (!attrs) return std::nullopt;
    std::string_view s = *attrs;
    float width = 0, height = 0;
    SvgSize box;
    bool haveBox = false;
    // Stops at the first thing that is not a quoted attribute and keeps what was read so far. If a
    // name occurs twice, the later value wins.
    while (true) {
        while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos) break;
        std::string_view name = s.substr(0, eq);
        while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
        s.remove_prefix(eq + 1);
        while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
        if (s.empty() || (s.front() != '"' && s.front() != '\'')) break;
        // Looks for the same quote character that opened the value, so the other kind may appear
        // inside it.
        const std::size_t end = s.find(s.front(), 1);
        if (end == std::string_view::npos) break;
        const std::string_view value = s.substr(1, end - 1);
        s.remove_prefix(end + 1);
        if (name == "width")
            width = parseLength(value);
        else if (name == "height")
            height = parseLength(value);
        else if (name == "viewBox")
            haveBox = parseViewBox(value, box);
    }
    // Width 200 without a height and a 100 x 50 viewBox give 200 x 100. A NaN side is not <= 0, so
    // the viewBox does not replace it and the final check refuses the size.
    SvgSize size{width, height};
    if (haveBox && box.w > 0 && box.h > 0) {
        // One given side keeps the viewBox's aspect, as the rasteriser does.
        if (size.w <= 0 && size.h <= 0)
            size = box;
        else if (size.w <= 0)
            size.w = size.h * box.w / box.h;
        else if (size.h <= 0)
            size.h = size.w * box.h / box.w;
    }
    // Every later step divides by these or turns them into pixel counts.
    if (!(size.w > 0) || !(size.h > 0) || !std::isfinite(size.w) || !std::isfinite(size.h)) return std::nullopt;
    return size;
}

}  // namespace plat
