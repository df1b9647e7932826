/*
 * Lets any thread hand work to the thread that calls drain. Posted calls wait in a locked queue
 * and run once, while standing functions run at every drain, before the posted ones, and are kept
 * without a lock.
 */
#include "platform/engine/main_thread.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/frame_demand.h"
#include "platform/engine/log.h"

namespace plat {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};

Queue& queue() {
    static Queue q;
    return q;
}

std::vector<MainThread::Fn>& standing() {
    static std::vector<MainThread::Fn> s;
    return s;
}

}  // namespace

void MainThread::every(Fn fn) {
    auto& s = standing();
    // A function already registered is ignored, so repeated set-up does not make it run twice per
    // drain.
    if (fn && std::find(s.begin(), s.end(), fn) == s.end()) s.push_back(fn);
}

void MainThread::post(std::function<void()> call) {
    if (!call) return;
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.calls.push_back(std::move(call));
    }
    // Called after the lock is released, so the waker may itself use the queue without deadlock.
    FrameDemand::wake();
}

bool MainThread::pending() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.calls.empty();
}

int MainThread::drain() {
    // By index: a standing call may add another while it runs.
    auto& s = standing();
    for (std::size_t i = 0; i < s.size(); ++i) s[i]();
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.calls.empty()) return 0;
        // Taking the whole batch lets calls run unlocked and post more; those wait for the next
        // drain, so a call that reposts itself cannot loop forever here.
        batch.swap(q.calls);
    }
    int ran = 0;
    for (auto& call : batch) {
        // A continuation that throws must not take the frame loop down with it.
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("EX: main-thread call: ") + e.what());
        } catch (...) {
            Log::Error("EX: main-thread call failed");
        }
        ++ran;
    }
    return ran;
}

void MainThread::clear() {
    // Declared before the lock so it is destroyed after it: captured objects whose destructors
    // post again then find the mutex free.
    std::vector<std::function<void()>> dropped;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    dropped.swap(q.calls);
}

}  // namespace plat
