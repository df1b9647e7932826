#pragma once
// Short messages to the player, the way a phone shows a toast: a dark pill near the bottom of the
// screen that fades away by itself, over every screen and across scene loads. Plain text only
// (control characters removed, at most 90 characters). A new toast replaces the one on screen,
// so the player always reads the latest message.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class Toasts {
public:
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kShortSeconds = 2.0f;

    static void ShowLong(std::string_view text);
    static void ShowShort(std::string_view text);

    // What is on screen now (empty when nothing) and for how much longer, for dumps and tests.
    static const std::string& current();
    static float remainingSeconds();
    // Every toast since the process started.
    static std::int64_t shownCount();
    // Takes the toast off the screen at once (a test's fresh start).
    static void clear();
};

}  // namespace plat
