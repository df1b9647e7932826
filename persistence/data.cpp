/*
 * Turns the saved game record into one line of JSON and back. Writing builds the string by hand,
 * which fixes the member order and spacing; reading goes through nlohmann::json, with each number
 * checked before it is narrowed to int. A read fills a local record and hands it over at the end,
 * so a failed one leaves the caller's record as it was.
 */
#include "persistence/data.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace {

template <class T, class ToInt>
void appendArray(std::string& out, const std::vector<T>& values, ToInt toInt) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(toInt(values[i]));
    }
    out += ']';
}

// The unsigned test comes first because is_number_integer is also true for unsigned values:
// 18446744073709551615 fetched as int64 would turn into -1 and pass. Floats such as 3.0 are
// refused, and out is written only on success.
bool asInt32(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

}  // namespace

std::string data::toJson() const {
    std::string out;
    out.reserve(40 + 4 * listdata.size() + 3 * blockTypeData.size());
    out += "{\"listdata\":";
    appendArray(out, listdata, [](int v) { return v; });
    out += ",\"blockTypeData\":";
    appendArray(out, blockTypeData, [](BlockType t) { return static_cast<int>(t); });
    out += '}';
    return out;
}

bool data::fromJson(std::string_view text, data& out, std::string& why) {
    // Our file is two levels deep; anything nested further is dropped as it is read, so a
    // hostile file cannot build a deep tree.
    const nlohmann::json::parser_callback_t shallow = [](int depth, nlohmann::json::parse_event_t,
                                                         nlohmann::json&) { return depth <= 2; };
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), shallow, false);
    if (j.is_discarded()) return why = "not valid JSON", false;
    if (!j.is_object()) return why = "not a JSON object", false;
    const auto list = j.find("listdata");
    if (list == j.end() || !list->is_array()) return why = "no \"listdata\" array", false;

    data r;
    r.listdata.reserve(list->size());
    for (const auto& v : *list) {
        int n = 0;
        if (!asInt32(v, n)) return why = "\"listdata\" holds a value that is not a 32-bit integer", false;
        r.listdata.push_back(n);
    }
    const auto kinds = j.find("blockTypeData");
    if (kinds != j.end() && kinds->is_array()) {
        for (const auto& v : *kinds) {
            int n = 0;
            if (!asInt32(v, n)) {
                // One bad kind empties the queue read so far: [2,"x",3] gives no pieces, not [2],
                // and the board still loads.
                r.blockTypeData.clear();
                break;
            }
            r.blockTypeData.push_back(static_cast<BlockType>(n));
        }
    }
    out = std::move(r);
    return true;
}
