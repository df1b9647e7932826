#pragma once
// The main thread takes outside work at one fixed point of every frame: right after the frame's
// input events, before any Start or Update. Platform services (adverts, toasts, the share notice)
// run their standing calls there, and work finished on another thread comes back there, so game
// code never runs off the main thread, a handler always sees the same world state, and an answer
// never arrives inside the call that caused it.
#include <functional>

namespace plat {

class MainThread {
public:
    using Fn = void (*)();
    // Main thread only. Runs at every drain from now on; adding the same function twice keeps one.
    static void every(Fn fn);
    // Safe from any thread. The call runs on the main thread during a later (or this) frame.
    static void post(std::function<void()> call);
    // Runs the standing calls, then the calls posted before this drain began; calls they post wait
    // for the next frame. Returns how many posted calls ran.
    static int drain();
    // Whether posted calls wait for the next drain.
    static bool pending();
    // Drops what is posted (a test ending, or a process shutting down); standing calls stay.
    static void clear();
};

}  // namespace plat
