#pragma once
// JSON that comes from outside the program (asset, data and settings files). Copying, printing
// and walking a parsed tree recurse once per level, so a file of a few hundred kilobytes nested
// a hundred thousand deep would overflow the stack; the parse refuses such a file instead.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

// Far deeper than any file of ours; shallow enough that every recursive walk stays cheap.
inline constexpr int kMaxJsonDepth = 64;

// False with why set ("not valid JSON", "nested deeper than 64 levels") when text is no document
// of at most maxDepth levels. "//" and "/* */" comments are accepted when asked for.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& why, bool comments = false,
               int maxDepth = kMaxJsonDepth);

}  // namespace plat
