// The game's own bounded draws over the standard's Mersenne Twister: in range, unbiased even where
// plain modulo would be, and the same sequence for a seed whatever library the build uses.
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace plat {
namespace {

TEST(Random, ASeedDealsTheSameKindsInEveryBuild) {
    // Seed 11's first piece kinds, as libstdc++'s distribution drew them before the game drew
    // its own: a build on another library (libc++, the browser's) must deal exactly these.
    Random::InitState(11);
    std::vector<int> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back(Random::Range(1, 15));
    EXPECT_EQ(kinds, (std::vector<int>{3, 11, 6, 10, 1, 4, 13, 10, 8, 13, 4, 2}));
    EXPECT_EQ(Random::Seed(), 11u);
}

#ifdef __GLIBCXX__
TEST(Random, DrawsMatchTheLibraryTheGameUsedToDrawWith) {
    // Keeps every recorded deal of earlier builds valid.
    std::mt19937_64 reference(20240611);
    Random::InitState(20240611);
    for (int i = 0; i < 20000; ++i) {
        const int lo = i % 11 - 5, hi = lo + 1 + (i % 3 == 0 ? i * 7919 : i % 17);
        if (i % 2 == 0) {
            std::uniform_int_distribution<int> d(lo, hi - 1);
            ASSERT_EQ(Random::Range(lo, hi), d(reference)) << i;
        } else {
            std::uniform_real_distribution<float> d(-2.0f, 360.0f);
            ASSERT_EQ(Random::Range(-2.0f, 360.0f), d(reference)) << i;
        }
    }
}
#endif

TEST(Random, RangesStayInsideTheirBounds) {
    struct Case {
        int lo, hi;
    };
    Random::InitState(5);
    for (const Case c : {Case{1, 15}, Case{0, 2}, Case{-3, 4}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX},
                         Case{INT_MIN, INT_MIN + 1}}) {
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
        }
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Below(1), 0u);
    EXPECT_EQ(Random::Below(0), 0u);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, NoBiasWherePlainModuloWouldHaveOne) {
    // With n = 3 * 2^62, x % n lands in the lower third twice as often as in the others.
    const std::uint64_t n = 3ull << 62;
    Random::InitState(99);
    int counts[3] = {0, 0, 0};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Below(n) / (1ull << 62)];
    for (int third : counts) EXPECT_NEAR(third, draws / 3, draws / 50) << counts[0] << " " << counts[1] << " " << counts[2];
    // Small ranges: every value about equally often.
    int seven[7] = {};
    for (int i = 0; i < 70000; ++i) ++seven[Random::Range(0, 7)];
    for (int v : seven) EXPECT_NEAR(v, 10000, 500);
}

TEST(Random, EntropySeedsDiffer) {
    EXPECT_NE(Random::EntropySeed(), Random::EntropySeed());
}

}  // namespace
}  // namespace plat
