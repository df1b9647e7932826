#pragma once
// What the game may ask about input this frame, like a phone engine's input class: touches,
// the pointer (mouse) and keys pressed this frame. Positions are window pixels, y down.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/vec.h"
#include "platform/input/input_event.h"

namespace plat {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    std::int32_t fingerId = 0;
};

class Input {
public:
    static int touchCount() { return touchCount_; }
    static Touch GetTouch(int index) { return touches_[index < 0 || index >= kMaxTouches ? 0 : index]; }
    static Vec2 mousePosition() { return mouse_; }
    static bool GetMouseButton() { return mouseDown_; }
    static bool GetKeyDown(Key k) { return keysDown_ & bit(k); }
    // How many times the key went down this frame (fast typing or a driver may send several).
    static int GetKeyDownCount(Key k) { return presses_[static_cast<std::size_t>(k)]; }

    // Pointer events made by the game itself (keyboard play), delivered with the next frame's
    // events exactly as a finger's would be.
    static void queuePointer(const InputEvent& e) { queued_.push_back(e); }
    static void takeQueued(std::vector<InputEvent>& into) {
        into.insert(into.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }

    // Called by the frame loop: a new frame begins, then each event of it.
    static void beginFrame();
    static void apply(const InputEvent& e, bool fromTouchScreen);
    static void reset();

private:
    static constexpr int kMaxTouches = 4;
    static std::uint32_t bit(Key k) { return 1u << static_cast<unsigned>(k); }
    static inline Touch touches_[kMaxTouches]{};
    static inline int touchCount_ = 0;
    static inline Vec2 mouse_{};
    static inline bool mouseDown_ = false;
    static inline std::uint32_t keysDown_ = 0;
    static inline std::array<std::uint8_t, 32> presses_{};
    static inline std::vector<InputEvent> queued_;
};

}  // namespace plat
