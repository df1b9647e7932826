/*
 * Holds the wake callback in an atomic, so one thread can replace it while another calls it.
 */
#include "platform/engine/frame_demand.h"

#include <atomic>

namespace plat {
namespace {
std::atomic<void (*)()> gWaker{nullptr};
}

void FrameDemand::wake() {
    if (void (*w)() = gWaker.load()) w();
}

void FrameDemand::setWaker(void (*waker)()) { gWaker.store(waker); }

}  // namespace plat
