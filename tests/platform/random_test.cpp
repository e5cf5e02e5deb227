#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace tv {
namespace {

// The same seed must give the same numbers with any standard library, so the mapping of the
// engine's bits (which the language fixes) to ranges is ours and pinned here.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    Random r(5489u);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.range_int(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{12, 2, 34, 85, 4, 91, 29, 85}));
    EXPECT_FLOAT_EQ(r.range(-1, 1), 0.26471853f);
}

TEST(Random, WholeNumbersCoverTheirRangeAndStayInIt) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {7, 12}};
    Random r(11u);
    for (const Case& c : cases) {
        std::vector<int> seen(static_cast<std::size_t>(c.hi - c.lo), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range_int(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++seen[static_cast<std::size_t>(v - c.lo)];
        }
        for (int n : seen) EXPECT_GT(n, 0) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(r.range_int(4, 4), 4);
    EXPECT_EQ(r.range_int(4, 2), 4);
    for (int i = 0; i < 100; ++i) {
        const int v = r.range_int(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

} // namespace
} // namespace tv
