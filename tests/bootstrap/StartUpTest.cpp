/*
 * Steps a booted game to just before and just past FirstLaunchDelay, checking that play begins
 * without input or logged errors.
 */
#include "tests/bootstrap/GameHarness.h"

namespace {

using GameSupport::GameTest;

TEST_F(GameTest, FirstLaunchStartsAGameByItselfAfterTwoSeconds) {
    Boot();
    EXPECT_FALSE(Level().IsPlaying());
    Step(Frames(Timings().FirstLaunchDelay - 0.1f));
    EXPECT_FALSE(Level().IsPlaying());
    Step(Frames(0.2f) + 1);
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
