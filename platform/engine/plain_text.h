#pragma once
// Text that came from outside the game (an advert, a server, a failure report) is shown and
// logged only as plain text: control characters and broken UTF-8 removed, cut at a number of
// characters (code points, so a letter is never split).
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::size_t kPlainTextMax = 90;

std::string plainText(std::string_view in, std::size_t maxChars = kPlainTextMax);

// For one log line: the same cleaning, but what is dropped shows as '?' and a cut ends in "...",
// so a reader sees the text was touched and a sender can neither forge nor flood lines.
std::string plainLogText(std::string_view in, std::size_t maxChars = 200);

}  // namespace plat
