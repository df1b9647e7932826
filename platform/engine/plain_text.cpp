/*
 * Decodes text one UTF-8 sequence at a time and copies through the well-formed code points that
 * are not controls. Both public functions run the same loop in clean and differ only in its marked
 * flag.
 */
#include "platform/engine/plain_text.h"

namespace plat {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when it is not one.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        // min is the smallest value that needs this many bytes, so overlong forms fail the last
        // check: C0 AF decodes to 0x2F, below 0x80.
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool isControl(char32_t cp) {
    // C0, DEL, C1, and the invisible direction overrides that can make a text read backwards.
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0x2028 || cp == 0x2029;
}

std::string clean(std::string_view in, std::size_t maxChars, bool marked) {
    std::string out;
    out.reserve(in.size() < maxChars * 4 ? in.size() : maxChars * 4);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < in.size();) {
        char32_t cp = 0;
        std::size_t n = sequenceLength(in, i, cp);
        const bool dropped = n == 0 || isControl(cp);
        // A broken sequence gives up one byte only, so in C3 41 the C3 is dropped and the 'A'
        // survives.
        if (n == 0) n = 1;
        if (dropped && !marked) {
            i += n;
            continue;
        }
        // Tested before appending, so a text of exactly maxChars gets no "...". Unmarked drops
        // never reach this test and use up none of the limit; marked ones count as the '?' they
        // become.
        if (chars == maxChars) {
            if (marked) out += "...";
            break;
        }
        if (dropped)
            out += '?';
        else
            out.append(in.substr(i, n));
        ++chars;
        i += n;
    }
    return out;
}

}  // namespace

std::string plainText(std::string_view in, std::size_t maxChars) { return clean(in, maxChars, false); }

std::string plainLogText(std::string_view in, std::size_t maxChars) { return clean(in, maxChars, true); }

}  // namespace plat
