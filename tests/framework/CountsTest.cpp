/*
 * Checks the limits of count arithmetic: sums that are held within a range instead of overflowing,
 * and a range check that describes each value it refuses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/Counts.h"

namespace {

using Frame::Counts::Add;
using Frame::Counts::Max;

constexpr std::int64_t Top = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Bottom = std::numeric_limits<std::int64_t>::min();

// A negative operand counts as zero before the sum is taken: -5 + 1 gives 1, where clamping the
// plain sum of -4 would give 0. Top + Top, which would overflow a 64-bit integer, gives Max.
TEST(CountsTest, ASumStaysWithinZeroAndTheMostACountHolds) {
    struct Case {
        std::int64_t count, added, sum;
    };
    for (const Case& c : std::vector<Case>{{3, 4, 7},
                                           {Max - 1, 1, Max},
                                           {Max, 1, Max},
                                           {Max - 1, Top, Max},
                                           {Top - 1, Top, Max},
                                           {Top, Top, Max},
                                           {2, -5, 0},
                                           {Bottom, Bottom, 0},
                                           {Bottom, 3, 3},
                                           {-5, 1, 1}}) {
        EXPECT_EQ(Add(c.count, c.added), c.sum) << c.count << " + " << c.added;
    }
}

// Both ends of the range are allowed. Each refusal appends one line and leaves the earlier ones,
// so two refusals make two lines.
TEST(CountsTest, AValueOutsideItsRangeIsOneLineOfDamage) {
    std::vector<std::string> damage;
    EXPECT_TRUE(Frame::Counts::Within(0, 0, 11, damage));
    EXPECT_TRUE(Frame::Counts::Within(11, 0, 11, damage));
    EXPECT_TRUE(damage.empty());
    EXPECT_FALSE(Frame::Counts::Within(12, 0, 11, damage));
    EXPECT_FALSE(Frame::Counts::Within(Bottom, 0, 11, damage));
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[1], "Value " + std::to_string(Bottom) + " is outside 0 to 11");
}

}  // namespace
