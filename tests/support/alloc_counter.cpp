/*
 * Replaces the global operator new so that an allocation raises a thread's own count while at
 * least one counter is alive on that thread.
 */
#include "tests/support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int gDepth = 0;
thread_local std::size_t gCount = 0;
}  // namespace

namespace testing_support {
AllocCounter::AllocCounter() {
    ++gDepth;
    gCount = 0;
}
AllocCounter::~AllocCounter() { --gDepth; }
std::size_t AllocCounter::count() const { return gCount; }
}  // namespace testing_support

void* operator new(std::size_t n) {
    if (gDepth > 0) ++gCount;
    // malloc(0) may return null, which would read as out of memory, so zero bytes become one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
