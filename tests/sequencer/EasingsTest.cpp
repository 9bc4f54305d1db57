/*
 * Checks the easing functions, each called as f(start, end, value), and the lookup that turns an
 * Ease into its function. One table drives the main test: a row ties the enumerator to its number,
 * its function and its value halfway. The other tests cover what the table cannot: overshoot,
 * clamping, exact ends and an unknown enumerator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "sequencer/Easings.h"

namespace {

using Frame::Easings;
using Ease = Frame::Easings::Ease;

// The halfway values of an in curve and its out curve add up to 1, as with 0.125 and 0.875 for the
// cubic pair, and the in-out curves pass through 0.5. This helps when checking a new row.
struct EaseCase {
    Ease ease;
    const char* name;
    Easings::Function function;
    // f(0, 1, 0.5), where the curve has a well-known value there.
    std::optional<float> midpoint;
};

// In the order of their values, 0 to 31.
const EaseCase Cases[] = {
    {Ease::EaseInQuad, "EaseInQuad", Easings::EaseInQuad, 0.25f},
    {Ease::EaseOutQuad, "EaseOutQuad", Easings::EaseOutQuad, 0.75f},
    {Ease::EaseInOutQuad, "EaseInOutQuad", Easings::EaseInOutQuad, 0.5f},
    {Ease::EaseInCubic, "EaseInCubic", Easings::EaseInCubic, 0.125f},
    {Ease::EaseOutCubic, "EaseOutCubic", Easings::EaseOutCubic, 0.875f},
    {Ease::EaseInOutCubic, "EaseInOutCubic", Easings::EaseInOutCubic, 0.5f},
    {Ease::EaseInQuart, "EaseInQuart", Easings::EaseInQuart, 0.0625f},
    {Ease::EaseOutQuart, "EaseOutQuart", Easings::EaseOutQuart, 0.9375f},
    {Ease::EaseInOutQuart, "EaseInOutQuart", Easings::EaseInOutQuart, 0.5f},
    {Ease::EaseInQuint, "EaseInQuint", Easings::EaseInQuint, 0.03125f},
    {Ease::EaseOutQuint, "EaseOutQuint", Easings::EaseOutQuint, 0.96875f},
    {Ease::EaseInOutQuint, "EaseInOutQuint", Easings::EaseInOutQuint, 0.5f},
    {Ease::EaseInSine, "EaseInSine", Easings::EaseInSine, 0.29289322f},
    {Ease::EaseOutSine, "EaseOutSine", Easings::EaseOutSine, 0.70710678f},
    {Ease::EaseInOutSine, "EaseInOutSine", Easings::EaseInOutSine, 0.5f},
    {Ease::EaseInExpo, "EaseInExpo", Easings::EaseInExpo, 0.03125f},
    {Ease::EaseOutExpo, "EaseOutExpo", Easings::EaseOutExpo, 0.96875f},
    {Ease::EaseInOutExpo, "EaseInOutExpo", Easings::EaseInOutExpo, 0.5f},
    {Ease::EaseInCirc, "EaseInCirc", Easings::EaseInCirc, 0.13397460f},
    {Ease::EaseOutCirc, "EaseOutCirc", Easings::EaseOutCirc, 0.86602540f},
    {Ease::EaseInOutCirc, "EaseInOutCirc", Easings::EaseInOutCirc, 0.5f},
    {Ease::Linear, "Linear", Easings::Linear, 0.5f},
    {Ease::Spring, "Spring", Easings::Spring, 1.05101580f},
    {Ease::EaseInBounce, "EaseInBounce", Easings::EaseInBounce, 0.234375f},
    {Ease::EaseOutBounce, "EaseOutBounce", Easings::EaseOutBounce, 0.765625f},
    {Ease::EaseInOutBounce, "EaseInOutBounce", Easings::EaseInOutBounce, 0.5f},
    {Ease::EaseInBack, "EaseInBack", Easings::EaseInBack, -0.0876975f},
    {Ease::EaseOutBack, "EaseOutBack", Easings::EaseOutBack, 1.0876975f},
    {Ease::EaseInOutBack, "EaseInOutBack", Easings::EaseInOutBack, 0.5f},
    {Ease::EaseInElastic, "EaseInElastic", Easings::EaseInElastic, -0.015625f},
    {Ease::EaseOutElastic, "EaseOutElastic", Easings::EaseOutElastic, 1.015625f},
    {Ease::EaseInOutElastic, "EaseInOutElastic", Easings::EaseInOutElastic, 0.5f},
};

TEST(EasingsTest, EveryEaseHasItsValueItsFunctionAndMeetsBothEnds) {
    // Fails as soon as an Ease is added without a row here. The index check in the loop catches
    // rows that are out of order.
    ASSERT_EQ(std::size(Cases), static_cast<std::size_t>(Easings::EaseCount));
    // A start other than 0 exposes a function that takes End for the distance: -2 + 3 gives 1 at
    // the end of the curve, not 3.
    constexpr float Start = -2.0f;
    constexpr float End = 3.0f;
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const EaseCase& c = Cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<std::size_t>(c.ease), i);
        EXPECT_EQ(Easings::GetEasingFunction(c.ease), c.function);
        // The tolerance covers float rounding only. An exponential curve left at 2^-10 for value 0
        // would be off by about 0.005 over this range of 5 and fail.
        EXPECT_NEAR(c.function(Start, End, 0.0f), Start, 1e-5f);
        EXPECT_NEAR(c.function(Start, End, 1.0f), End, 1e-5f);
        // The second check runs from 10 down to 6: EaseInQuad's 0.25 gives 10 - 4 * 0.25 = 9.
        if (c.midpoint) {
            EXPECT_NEAR(c.function(0.0f, 1.0f, 0.5f), *c.midpoint, 1e-5f);
            // The curve scales with the range and follows its direction.
            EXPECT_NEAR(c.function(10.0f, 6.0f, 0.5f), 10.0f - 4.0f * *c.midpoint, 1e-4f);
        }
    }
}

TEST(EasingsTest, SpringStartsAndEndsExactlyAndOvershootsBetween) {
    EXPECT_EQ(Easings::Spring(0.1f, 0.7f, 0.0f), 0.1f);
    // The start must match to the bit, while the end may differ by a few units in the last place,
    // since 0.1 + (0.7 - 0.1) need not round to 0.7f.
    EXPECT_FLOAT_EQ(Easings::Spring(0.1f, 0.7f, 1.0f), 0.7f);
    // Samples the curve in steps of 0.01. The table's value of about 1.051 at 0.5 is among the
    // samples, so the maximum is above the end value.
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Easings::Spring(0.0f, 1.0f, static_cast<float>(i) / 100.0f));
    }
    EXPECT_GT(highest, 1.0f);
    // Outside [0, 1] the value is clamped.
    EXPECT_EQ(Easings::Spring(0.1f, 0.7f, -1.0f), 0.1f);
    // A value of 2 gives the same result as 1, within the same rounding allowance.
    EXPECT_FLOAT_EQ(Easings::Spring(0.1f, 0.7f, 2.0f), 0.7f);
}

TEST(EasingsTest, ElasticEndsAreExact) {
    for (auto function :
         {Easings::EaseInElastic, Easings::EaseOutElastic, Easings::EaseInOutElastic}) {
        // Plain equality, unlike the tolerance in the table test: 0.1 and 0.7 have no exact binary
        // form, so a result with even a small rounding error at either end would fail.
        EXPECT_EQ(function(0.1f, 0.7f, 0.0f), 0.1f);
        EXPECT_EQ(function(0.1f, 0.7f, 1.0f), 0.7f);
    }
    // In between the in curve swings below its start before it rises.
    EXPECT_LT(Easings::EaseInElastic(0.0f, 1.0f, 0.9f), 0.0f);
}

TEST(EasingsTest, UnknownEaseIsLoggedAndEasesLinearly) {
    Engine::LogCapture log;
    // Keeps the expected message out of the test output. The capture still receives it, and the
    // console is switched on again before the checks.
    Engine::Log::SetConsoleOutput(false);
    // The known values end at 31, so 32 is the first one without a function.
    const auto function = Easings::GetEasingFunction(static_cast<Ease>(32));
    Engine::Log::SetConsoleOutput(true);
    EXPECT_EQ(function, Easings::Linear);
    EXPECT_EQ(log.CountContaining("[Easings.GetEasingFunction] Unknown ease 32"), 1u);
}

}  // namespace
