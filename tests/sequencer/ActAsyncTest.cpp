/*
 * Checks the future that Act::Async returns for a sequence: it completes with true once the steps
 * have run, and breaks when the scene is cleared before that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/Future.h"
#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Engine::Tasks::Future;
using Frame::Act;
using SequencerSupport::SequencerTest;

// Plays the part of code that awaits the set. The future is taken by value, so the coroutine holds
// its own copy while suspended, and -1 cannot be mistaken for a frame number.
Future<std::int64_t> FrameAfter(Future<bool> done) {
    const bool finished = co_await done;
    co_return finished ? Engine::Time::FrameCount() : -1;
}

class ActAsyncTest : public SequencerTest {};

TEST_F(ActAsyncTest, FutureCompletesWithTrueWhenTheSetHasRunThrough) {
    std::vector<std::int64_t> frames;
    auto sequence = Act::Sequence();
    Act::Delay(sequence, 0.25f);
    Act::Action(sequence, Record(frames));
    const auto done = Act::Async(sequence);
    const auto resumedIn = FrameAfter(done);
    // The limit of 20 frames turns a future that does not complete into a failed check instead of
    // an endless loop.
    while (!done.IsCompleted() && Now() < 20) {
        Step();
        // Only after every step before it ran.
        EXPECT_TRUE(!done.IsCompleted() || !frames.empty()) << Now();
    }
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    EXPECT_GT(Now(), 2);  // the delay was waited for
    // The waiter continues in the frame the future completed in, after the manager's pass.
    ASSERT_TRUE(resumedIn.IsCompleted());
    EXPECT_EQ(resumedIn.Result(), Now());
}

TEST_F(ActAsyncTest, SetThatNeverEndsBreaksTheFutureWhenItIsDropped) {
    auto sequence = Act::Sequence();
    Act::Delay(sequence, 100.0f);
    const auto done = Act::Async(sequence);
    // Dropping this reference does not end the set: the future is still open two steps later, and
    // clearing the scene is what breaks it.
    sequence.reset();
    Step(2);
    EXPECT_FALSE(done.IsCompleted());
    Engine::Scene::Clear();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_THROW(static_cast<void>(done.Result()), Engine::Tasks::BrokenPromise);
}

}  // namespace
