#pragma once
#include <cstdint>
#include <random>

namespace plat {

// One generator for the whole game, so `--seed N` reproduces a run.
class Random {
public:
    static void InitState(std::uint64_t seed) { engine().seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); max <= min gives min.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine());
    }
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive) {
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(engine());
    }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e{0x9e3779b97f4a7c15ull};
        return e;
    }
};

}  // namespace plat
