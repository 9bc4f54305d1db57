#include "tests/bootstrap/GameHarness.h"

namespace {

using GameSupport::GameTest;

TEST_F(GameTest, FirstLaunchStartsAGameByItselfAfterTwoSeconds) {
    Boot();
    EXPECT_FALSE(Level().IsPlaying());
    Step(static_cast<int>(1.9f / Delta));
    EXPECT_FALSE(Level().IsPlaying());
    Step(static_cast<int>(0.2f / Delta) + 1);
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

}  // namespace
