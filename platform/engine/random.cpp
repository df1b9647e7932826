#include "platform/engine/random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <cmath>

namespace plat {

std::uint64_t Random::EntropySeed() {
    std::uint64_t seed = 0;
#ifdef __EMSCRIPTEN__
    // The browser's crypto.getRandomValues, through the one entropy call emscripten has.
    if (::getentropy(&seed, sizeof seed) == 0) return seed;
#else
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
#endif
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const bool ok = ::read(fd, &seed, sizeof seed) == static_cast<ssize_t>(sizeof seed);
        ::close(fd);
        if (ok) return seed;
    }
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ kBuiltInSeed;
}

namespace {

// The full 128-bit product of two 64-bit numbers, in halves: no compiler extension needed.
void multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    low = (middle << 32) | (ll & 0xffffffffu);
    high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

}  // namespace

std::uint64_t Random::Below(std::uint64_t n) {
    // n == 1 still takes a draw, as the standard library's distribution did, so that sequences
    // recorded before the game drew its own ranges stay valid.
    if (n == 0) return 0;
    // The high word of x * n is uniform over [0, n) once the products whose low word falls below
    // 2^64 mod n are drawn again.
    std::uint64_t high = 0, low = 0;
    multiply(engine()(), n, high, low);
    if (low < n) {
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) multiply(engine()(), n, high, low);
    }
    return high;
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 2^-64 times one draw, rounded to a float, kept below 1.
    float unit = static_cast<float>(engine()()) * 0x1p-64f;
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    return unit * (maxInclusive - minInclusive) + minInclusive;
}

}  // namespace plat
