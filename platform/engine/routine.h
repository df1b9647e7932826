#pragma once
// Stepped routines: C++20 coroutines owned by a component. The first step runs inside the call
// that starts the routine; each co_await hands control back to the frame loop.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/coro.h"

namespace plat {

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame, Until };

struct RoutineState {
    WaitKind wait = WaitKind::None;
    std::int64_t deadlineNs = 0;
    std::int64_t suspendedFrame = 0;
    bool suspendedInEndOfFrame = false;
    // WaitUntil keeps its predicate inside the coroutine frame; these point at it, so a wait
    // allocates nothing.
    bool (*untilCall)(const void*) = nullptr;
    const void* untilObject = nullptr;
};

class Routine {
public:
    struct promise_type {
        RoutineState state;
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
// Filled in by the frame loop; awaiters stamp the frame and time they were suspended at.
std::int64_t currentFrame();
std::int64_t currentTimeNs();
bool inEndOfFramePhase();

template <class Awaiter>
struct AwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
inline RoutineState& stateOf(Routine::Handle h) { return h.promise().state; }
inline void stamp(RoutineState& s, WaitKind k) {
    s.wait = k;
    s.suspendedFrame = currentFrame();
    s.suspendedInEndOfFrame = inEndOfFramePhase();
}
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame : detail::AwaitBase<NextFrame> {
    void await_suspend(Routine::Handle h) const noexcept { detail::stamp(detail::stateOf(h), WaitKind::NextFrame); }
};

// Resumes in the first frame whose time is at least the suspension time plus the seconds.
struct WaitForSeconds : detail::AwaitBase<WaitForSeconds> {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineState& s = detail::stateOf(h);
        detail::stamp(s, WaitKind::Seconds);
        // Whole microseconds: 0.05f is a hair above 0.05, and must still mean five 10 ms frames.
        s.deadlineNs = detail::currentTimeNs() + static_cast<std::int64_t>(static_cast<double>(seconds) * 1e6 + 0.5) * 1000;
    }
};

// Resumes after this frame has been rendered.
struct WaitForEndOfFrame : detail::AwaitBase<WaitForEndOfFrame> {
    void await_suspend(Routine::Handle h) const noexcept { detail::stamp(detail::stateOf(h), WaitKind::EndOfFrame); }
};

// Resumes in the first later frame in which the predicate holds.
template <class Pred>
struct WaitUntil : detail::AwaitBase<WaitUntil<Pred>> {
    Pred pred;
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineState& s = detail::stateOf(h);
        detail::stamp(s, WaitKind::Until);
        s.untilObject = this;
        s.untilCall = [](const void* self) -> bool { return static_cast<const WaitUntil*>(self)->pred(); };
    }
};
template <class Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

}  // namespace plat
