#pragma once
// When the game next needs a frame. A window with nothing moving sleeps until an event or the
// earliest of these; work that runs from Update on frame time rather than through routines,
// delayed calls or tweens (a countdown, a fade, a service waiting for an answer) says so here,
// each frame it runs, or it would stall while the window sleeps.
#include <cstdint>
#include <limits>

namespace plat {

class FrameDemand {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    // The next frame is needed as soon as it is due.
    static void everyFrame() { next_ = 0; }
    // A frame is needed no later than this game time (Time::timeNs).
    static void at(std::int64_t timeNs) {
        if (timeNs < next_) next_ = timeNs;
    }
    // What was asked since the last take, forgetting it.
    static std::int64_t take() {
        const std::int64_t n = next_;
        next_ = kNever;
        return n;
    }

    // Safe from any thread: rouses a sleeping window (work posted from another thread).
    static void wake();
    // The frame loop's way to be roused; null when nothing sleeps.
    static void setWaker(void (*waker)());

private:
    static inline std::int64_t next_ = kNever;
};

}  // namespace plat
