#pragma once
// Runs the main-thread queue the way the frame loop does until a condition holds or time runs out.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/main_thread.h"

namespace onlinetest {

inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        plat::MainThread::drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    plat::MainThread::drain();
    return done();
}

}  // namespace onlinetest
