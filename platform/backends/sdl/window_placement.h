#pragma once
// Where the window opens: inside the usable area of a display (no panel or dock over it), portrait,
// at the size and place the player left it when that still fits, scaled down when it does not.
// Plain numbers, so the rules are tested without a display.
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect rect;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

struct WindowRequest {
    int width = 0, height = 0;  // from the command line; 0: the game's own choice
    std::optional<WindowState> remembered;
    std::vector<WindowRect> usable;  // each display's usable bounds; the first is the primary
};

// The game's portrait shape and the size it opens at when there is room.
inline constexpr int kPreferredWidth = 450;
inline constexpr int kPreferredHeight = 900;
inline constexpr int kMinWindowSide = 64;

WindowState placeWindow(const WindowRequest& request);

// The remembered state as one line of text, and back; nullopt for anything malformed.
std::string formatWindowState(const WindowState& s);
std::optional<WindowState> parseWindowState(const std::string& text);

}  // namespace plat
