#pragma once
// Work finished on another thread comes back to the game here: posted calls wait in a queue that
// the frame loop drains at one fixed point of each frame (after the delayed calls), so game code
// never runs off the main thread and never sees a half-updated frame.
#include <functional>

namespace plat {

class MainThread {
public:
    // Safe from any thread. The call runs on the main thread during a later (or this) frame.
    static void post(std::function<void()> call);
    // Runs the calls posted before this drain began; calls they post wait for the next frame.
    // Returns how many ran.
    static int drain();
    // Whether calls wait for the next drain.
    static bool pending();
    // Drops what is queued (a test ending, or a process shutting down).
    static void clear();
};

}  // namespace plat
