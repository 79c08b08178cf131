// The random source maps its generator onto ranges by its own rule, so one seed gives the
// same numbers with every standard library (the course layout and replays depend on it).
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

TEST(Random, OneSeedGivesTheSameWholeNumbersEverywhere) {
    eng::Random random(12345);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(random.range(0, 10));
    // Recorded once: any change of the mapping changes every course.
    EXPECT_EQ(drawn, (std::vector<int>{6, 1, 5, 4, 6, 5, 8, 6}));
}

TEST(Random, WholeNumbersStayInTheRangeAndReachBothEnds) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 4}, Case{5, 7}, Case{INT_MIN, INT_MAX}, Case{-1, INT_MAX}}) {
        eng::Random random(7);
        bool sawLo = false, sawTopEnd = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            sawLo |= v == c.lo;
            sawTopEnd |= v == c.hi - 1;
        }
        if (std::int64_t(c.hi) - std::int64_t(c.lo) <= 8) {
            EXPECT_TRUE(sawLo && sawTopEnd) << c.lo << ".." << c.hi;
        }
    }
    eng::Random random(7);
    EXPECT_EQ(random.range(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(random.range(4, 2), 4);
}

TEST(Random, EveryValueOfASmallRangeIsEquallyLikely) {
    eng::Random random(99);
    std::array<int, 3> counts{};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) ++counts[std::size_t(random.range(0, 3))];
    for (int n : counts) EXPECT_NEAR(n, draws / 3, draws / 50);
}

}  // namespace
