/*
 * Holds the input state that game code polls: touches, pointer and key presses. beginFrame has to
 * run before a frame's first apply, since it clears the key presses and drops touches that have
 * ended; apply then folds events in one by one. An ended touch thus stays readable until the next
 * beginFrame.
 */
#include "platform/input/input.h"

namespace plat {

void Input::beginFrame() {
    keysDown_ = 0;
    presses_.fill(0);
    // Ended touches leave; the rest are stationary until they move.
    int w = 0;
    // Compacts in place; w never passes i, so no unread touch is overwritten.
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase == TouchPhase::Ended) continue;
        touches_[w] = touches_[i];
        touches_[w].phase = TouchPhase::Stationary;
        ++w;
    }
    touchCount_ = w;
}

void Input::apply(const InputEvent& e, bool fromTouchScreen) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp: {
            mouse_ = {e.x, e.y};
            if (e.kind == InputEvent::Kind::PointerDown) mouseDown_ = true;
            if (e.kind == InputEvent::Kind::PointerUp) mouseDown_ = false;
            if (!fromTouchScreen) break;
            int idx = -1;
            for (int i = 0; i < touchCount_; ++i)
                if (touches_[i].fingerId == e.pointer) idx = i;
            if (e.kind == InputEvent::Kind::PointerDown) {
                // A repeated down reuses its finger's slot. With four touches held, a fifth finger
                // keeps idx -1, so its later moves and release are ignored too.
                if (idx < 0 && touchCount_ < kMaxTouches) idx = touchCount_++;
                if (idx >= 0) touches_[idx] = {{e.x, e.y}, TouchPhase::Began, e.pointer};
            } else if (idx >= 0) {
                touches_[idx].position = {e.x, e.y};
                touches_[idx].phase = e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Moved;
            }
            break;
        }
        case InputEvent::Kind::KeyDown: {
            keysDown_ |= bit(e.key);
            std::uint8_t& n = presses_[static_cast<std::size_t>(e.key)];
            // Stops at 255, because wrapping to 0 would read as no press.
            if (n < 255) ++n;
            break;
        }
        default: break;
    }
}

// Also discards queued pointer events, but keeps the last pointer position.
void Input::reset() {
    touchCount_ = 0;
    mouseDown_ = false;
    keysDown_ = 0;
    presses_.fill(0);
    queued_.clear();
}

}  // namespace plat
