/*
 * Builds sequences from the Act helpers, runs them and records the frame in which each step fires.
 * A sequence works through a queue: a step that finishes leaves it, the next one starts a frame
 * later, and the sequence itself is done only in the update that finds the queue empty. The
 * helpers append to the set they are given and return it, so a further step can be added to the
 * result. The frame numbers in the checks follow from these rules and count from the first Step of
 * the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class ActSequenceTest : public SequencerSupport::SequencerTest {};

TEST_F(ActSequenceTest, StepsRunInConsecutiveFramesAndTheSequenceEndsOneFrameLater) {
    Frames a, b, c;
    auto seq = Act::Sequence();
    Act::Action(seq, Record(a));
    Act::Action(seq, Record(b));
    Act::Action(seq, Record(c));
    auto handle = Act::Run(seq);
    EXPECT_FALSE(handle->IsDone());

    Step(3);
    EXPECT_EQ(a, Frames{1});
    EXPECT_EQ(b, Frames{2});
    EXPECT_EQ(c, Frames{3});
    EXPECT_FALSE(handle->IsDone());
    Step();
    EXPECT_TRUE(handle->IsDone());
    Step(2);
    EXPECT_EQ(a.size() + b.size() + c.size(), 3u);
}

// A null action still fills a place in the queue: it is used up in frame 1 and the empty queue is
// noticed in frame 2. A sequence without steps has nothing to use up and ends in frame 1.
TEST_F(ActSequenceTest, AnEmptySequenceOrActionIsDoneInItsFirstUpdate) {
    auto empty = Act::Run(Act::Sequence());
    auto noAction = Act::Run(Act::Action(Act::Sequence(), nullptr));
    Step();
    EXPECT_TRUE(empty->IsDone());
    EXPECT_FALSE(noAction->IsDone());
    Step();
    EXPECT_TRUE(noAction->IsDone());
}

TEST_F(ActSequenceTest, StepsAddedWhileRunningQueueBehindTheOthers) {
    Frames first, second, late;
    auto seq = Act::Sequence();
    // Capturing seq by reference keeps the sequence from owning itself through its own step. The
    // late step lands behind second, which was queued before the run, and so fires in frame 3.
    Act::Action(seq, [&] {
        first.push_back(Now());
        Act::Action(seq, Record(late));
    });
    Act::Action(seq, Record(second));
    Act::Run(seq);
    Step(4);
    EXPECT_EQ(first, Frames{1});
    EXPECT_EQ(second, Frames{2});
    EXPECT_EQ(late, Frames{3});
}

// One delay, the frame length it is measured in, and the expected outcome.
struct DelayCase {
    float delay;
    float delta;
    // The frame in which the step after the delay runs.
    std::int64_t next;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in DelayCase's namespace.
// Failure messages then show the case in words instead of raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << "delay " << c.delay << " s in frames of " << c.delta << " s";
}

class DelayTest : public ActSequenceTest, public ::testing::WithParamInterface<DelayCase> {};

// The delay ends in the frame whose accumulated time goes strictly past it; reaching it
// exactly is not enough.
TEST_P(DelayTest, TheNextStepRunsInTheFrameAfterTheTimeIsExceeded) {
    const DelayCase& delay = GetParam();
    SetFrameDelta(delay.delta);
    Frames after;
    auto seq = Act::Delay(Act::Sequence(), delay.delay);
    Act::Action(seq, Record(after));
    Act::Run(seq);
    // Two frames beyond the expected one, so that a step firing late or twice would show up in the
    // list.
    Step(static_cast<int>(delay.next) + 2);
    EXPECT_EQ(after, Frames{delay.next});
}

// For 1 s in frames of 0.25 s the time is exactly 1.0 in frame 4 and 1.25 in frame 5, so the next
// step runs in frame 6. For 0.3 s it is 0.5 in frame 2, giving frame 3. Zero and negative delays
// are already exceeded in frame 1 and still cost that frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTest,
                         ::testing::Values(DelayCase{1.0f, 0.25f, 6}, DelayCase{1.0f, 0.125f, 10},
                                           DelayCase{0.3f, 0.25f, 3}, DelayCase{0.0f, 0.25f, 2},
                                           DelayCase{-1.0f, 0.25f, 2}));

TEST_F(ActSequenceTest, UpdateStepRunsEveryFrameUntilItReturnsTrue) {
    Frames calls, after;
    auto seq = Act::Update(Act::Sequence(), [&] {
        calls.push_back(Now());
        return calls.size() == 3;
    });
    Act::Action(seq, Record(after));
    Act::Run(seq);
    Step(6);
    EXPECT_EQ(calls, (Frames{1, 2, 3}));
    EXPECT_EQ(after, Frames{4});
}

TEST_F(ActSequenceTest, TransactionWaitsForDoneThenTheSequenceMovesOn) {
    std::shared_ptr<Act::ITransactionResult> pending;
    int runs = 0;
    Frames after;
    auto seq = Act::Transaction(Act::Sequence(), [&](std::shared_ptr<Act::ITransactionResult> r) {
        ++runs;
        pending = std::move(r);
    });
    Act::Action(seq, Record(after));
    auto handle = Act::Run(seq);

    // The callback is called once, when the step starts; the following frames only wait for the
    // result.
    Step(5);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(after.empty());

    // Answering twice must neither finish the next step as well nor run the callback again.
    pending->Done();
    pending->Done();
    Step(3);
    // Frame 6 takes the finished transaction off the queue, frame 7 runs the next step.
    EXPECT_EQ(after, Frames{7});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handle->IsDone());
}

TEST_F(ActSequenceTest, TransactionDoneAtOnceMovesOnInTheNextFrame) {
    Frames after;
    auto seq = Act::Transaction(Act::Sequence(),
                                [](std::shared_ptr<Act::ITransactionResult> r) { r->Done(); });
    Act::Action(seq, Record(after));
    Act::Run(seq);
    Step(3);
    EXPECT_EQ(after, Frames{2});
}

// Whoever holds the result may answer after the sequence was stopped and released.
TEST_F(ActSequenceTest, TransactionResultOutlivesItsStoppedSequence) {
    std::shared_ptr<Act::ITransactionResult> pending;
    std::weak_ptr<Frame::IActSet> watch;
    {
        auto seq = Act::Transaction(
            Act::Sequence(),
            [&](std::shared_ptr<Act::ITransactionResult> r) { pending = std::move(r); });
        watch = seq;
        auto handle = Act::Run(seq);
        // The step has to run before Dispose, or the callback would never hand out the result.
        Step();
        handle->Dispose();
    }
    // The first of these frames gives the disposed act its last update, after which the manager
    // lets it go.
    Step(2);
    EXPECT_TRUE(watch.expired());
    ASSERT_NE(pending, nullptr);
    pending->Done();
}

TEST_F(ActSequenceTest, FactoryBuildsItsActLazilyAndRunsItInTheSameUpdate) {
    int created = 0;
    Frames inner, after;
    auto seq = Act::Factory(Act::Sequence(), [&] {
        ++created;
        return Act::Action(Act::Sequence(), Record(inner));
    });
    Act::Action(seq, Record(after));
    EXPECT_EQ(created, 0);
    Act::Run(seq);
    // Neither building the sequence nor running it calls the factory; that waits for the first
    // update.
    EXPECT_EQ(created, 0);
    Step(4);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(inner, Frames{1});
    // The inner sequence finds its queue empty in frame 2, the outer one moves on in frame 3.
    EXPECT_EQ(after, Frames{3});
}

TEST_F(ActSequenceTest, FactoryThatYieldsNoActIsDoneAtOnce) {
    Frames after;
    // A null act counts as a step that is finished at once, so the queue moves on in frame 2 as it
    // would after a plain action.
    auto seq = Act::Factory(Act::Sequence(), [] { return std::shared_ptr<Frame::IAct>(); });
    Act::Action(seq, Record(after));
    Act::Run(seq);
    Step(3);
    EXPECT_EQ(after, Frames{2});
}

TEST_F(ActSequenceTest, InvokeStartsAnIndependentActInTheSamePassWithoutWaiting) {
    Frames invoked, after;
    auto endless = Act::Update(Act::Sequence(), [&] {
        invoked.push_back(Now());
        return false;
    });
    auto seq = Act::Invoke(Act::Sequence(), endless);
    Act::Action(seq, Record(after));
    auto host = Act::Run(seq);
    Step(4);
    // The invoked act goes to the manager as an act of its own. It gets its first update later in
    // frame 1 and continues in frame 4, after the host ended in frame 3.
    EXPECT_EQ(invoked, (Frames{1, 2, 3, 4}));
    EXPECT_EQ(after, Frames{2});
    EXPECT_TRUE(host->IsDone());
}

}  // namespace
