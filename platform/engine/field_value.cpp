/*
 * Reads the number lists and colours that readField delegates here, reporting a mismatch through
 * err and a false result.
 */
#include "platform/engine/field_value.h"

#include <cctype>

namespace plat {

bool readFloats(const nlohmann::json& j, float* out, int n, std::string& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    // Elements are stored as they are checked, so a failure can leave out partly written: [1, "a"]
    // sets out[0] and then fails.
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) return err = "expected numbers", false;
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

// Colours are "#rrggbb", "#rrggbbaa" or a list of three or four floats.
bool readColor(const nlohmann::json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Seven characters are the # and six digits, nine add two for alpha.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return err = "expected a colour like #rrggbb", false;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return err = "expected a colour like #rrggbb", false;
        out = Color::fromHex(s.c_str());
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0.5, 0, 0] becomes 0.5, 0, 0, 1.
        float f[4] = {1, 1, 1, 1};
        if (!readFloats(j, f, static_cast<int>(j.size()), err)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    err = "expected a colour";
    return false;
}

}  // namespace plat
