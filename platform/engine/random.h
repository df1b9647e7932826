#pragma once
// One generator for the whole game, so `--seed N` reproduces a run. The engine is 64-bit Mersenne
// Twister, whose output the C++ standard fixes; the ranges are drawn here rather than by the
// standard distributions, which differ between libraries, so a seed deals the same pieces in
// every build, the browser's included.
#include <cstdint>
#include <random>

namespace plat {

class Random {
public:
    static void InitState(std::uint64_t seed) {
        seed_() = seed;
        engine().seed(seed);
    }
    // The seed of the last InitState (the built-in one before any).
    static std::uint64_t Seed() { return seed_(); }
    // A fresh seed from the operating system's entropy (getrandom, else /dev/urandom, else the
    // clock and the process id).
    static std::uint64_t EntropySeed();

    // Uniform integer in [0, n) for n > 0 (0 for n == 0), by multiply and shift with rejection of the few low
    // products that would favour some results (Lemire's method): exact and branch-light.
    static std::uint64_t Below(std::uint64_t n);
    // Uniform integer in [minInclusive, maxExclusive); max <= min gives min.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
    }
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);

    static std::mt19937_64& engine() {
        static std::mt19937_64 e{kBuiltInSeed};
        return e;
    }

private:
    static constexpr std::uint64_t kBuiltInSeed = 0x9e3779b97f4a7c15ull;
    static std::uint64_t& seed_() {
        static std::uint64_t s = kBuiltInSeed;
        return s;
    }
};

}  // namespace plat
