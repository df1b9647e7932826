#include "platform/engine/json_read.h"

namespace plat {

bool parseJson(std::string_view text, nlohmann::json& out, std::string& why, bool comments, int maxDepth) {
    bool tooDeep = false;
    // The parser itself keeps its nesting on the heap; a value refused here is skipped as it is
    // read, so nothing deep is ever built.
    // depth counts the containers around the event: the n-th nested array starts at depth n - 1.
    using Event = nlohmann::json::parse_event_t;
    const nlohmann::json::parser_callback_t bound = [&tooDeep, maxDepth](int depth, Event event, nlohmann::json&) {
        if (depth < maxDepth || (event != Event::array_start && event != Event::object_start)) return true;
        tooDeep = true;
        return false;
    };
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), bound, false, comments);
    if (j.is_discarded()) {
        out = nlohmann::json();
        why = "not valid JSON";
        return false;
    }
    if (tooDeep) {
        out = nlohmann::json();
        why = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    out = std::move(j);
    return true;
}

}  // namespace plat
