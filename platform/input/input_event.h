#pragma once
#include <cstdint>

namespace plat {

// Keys the game listens for; Back is Escape on a desktop (the Android back key). A gamepad
// arrives as the same keys: the D-pad as the arrows, A as Enter, B as Back, the shoulders and Y
// as the next and previous piece.
enum class Key : std::uint8_t {
    None, R, Space, A, Back, F11, Other,
    Digit1, Digit2, Digit3, S,
    Left, Right, Up, Down, Enter, Tab, BackTab,
    NextPiece, PrevPiece,
};

struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, Focus, Pause, Quit, Resize, Expose };
    Kind kind = Kind::Quit;
    // Pointer position in window pixels (y down); pointer 0 is the mouse or first finger.
    float x = 0, y = 0;
    std::int32_t pointer = 0;
    Key key = Key::None;
    bool value = false;  // Focus: gained; Pause: paused
    // Expose: the window system lost the picture and it must be drawn again.
};

}  // namespace plat
