/*
 * Checks that of the acts wrapped by Act::Single only one can be active at a time. A wrapper that
 * comes while another holds the slot is refused: it reports done and its steps never run. The slot
 * becomes free when the active handler finishes or is dropped, and the next wrapper is then
 * accepted. Transactions serve as the wrapped work because they stay open until the test calls
 * Done, which lets it decide how long the slot is held.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class SingleHandlerTest : public SequencerSupport::SequencerTest {
protected:
    // A single interaction that waits for the player: its transaction hands out the result.
    std::shared_ptr<Frame::IActSet> Interaction(int& runs,
                                                std::shared_ptr<Act::ITransactionResult>& result) {
        // The callback writes through references, so runs and result must live as long as the act
        // can still be updated.
        auto seq = Act::Transaction(Act::Sequence(),
                                    [&runs, &result](std::shared_ptr<Act::ITransactionResult> r) {
                                        ++runs;
                                        result = std::move(r);
                                    });
        return Act::Single(seq);
    }
};

TEST_F(SingleHandlerTest, SecondSingleWhileOneIsActiveIsDoneAtOnceAndNeverRuns) {
    int firstRuns = 0, secondRuns = 0, thirdRuns = 0;
    std::shared_ptr<Act::ITransactionResult> first, second, third;
    auto firstHandle = Act::Run(Interaction(firstRuns, first));
    auto secondHandle = Act::Run(Interaction(secondRuns, second));
    EXPECT_FALSE(firstHandle->IsDone());
    // Refusal shows right after Run, before any frame has passed.
    EXPECT_TRUE(secondHandle->IsDone());

    Step(3);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_FALSE(firstHandle->IsDone());

    // Answered after frame 3: the transaction leaves the queue in frame 4, the sequence ends in 5
    // and the handler with it.
    first->Done();
    EXPECT_EQ(StepUntilDone(*firstHandle), 5);

    // The slot is free again, so the third one runs. The refused second is not queued and stays at
    // zero runs.
    auto thirdHandle = Act::Run(Interaction(thirdRuns, third));
    Step();
    EXPECT_EQ(thirdRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_FALSE(thirdHandle->IsDone());
}

TEST_F(SingleHandlerTest, StepsAddedToARefusedSingleAreDroppedNotSlippedIntoTheActiveOne) {
    int runs = 0;
    std::shared_ptr<Act::ITransactionResult> result;
    auto active = Interaction(runs, result);
    Frames activeAfter, refusedAfter;
    // Added through the wrapper, this step joins the wrapped sequence behind the transaction: the
    // transaction runs in frame 1, leaves the queue in frame 2, and the step fires in frame 3.
    Act::Action(active, Record(activeAfter));
    auto handle = Act::Run(active);

    auto refused = Act::Single(Act::Sequence());
    Act::Action(refused, Record(refusedAfter));
    Act::Run(refused);

    Step();
    ASSERT_NE(result, nullptr);
    result->Done();
    StepUntilDone(*handle);
    EXPECT_EQ(activeAfter, Frames{3});
    EXPECT_TRUE(refusedAfter.empty());
}

// The ways a handler can go away without finishing its work.
enum class Drop { Dispose, TearDown, NeverRun };

class SingleSlotTest : public SingleHandlerTest, public ::testing::WithParamInterface<Drop> {};

// The caller keeps its own set, as a window that stores it would; the slot is freed anyway once
// the handler is gone.
TEST_P(SingleSlotTest, ADroppedHandlerFreesTheSlot) {
    int firstRuns = 0, nextRuns = 0;
    std::shared_ptr<Act::ITransactionResult> first, next;
    auto kept = Act::Transaction(Act::Sequence(), [&](std::shared_ptr<Act::ITransactionResult> r) {
        ++firstRuns;
        first = std::move(r);
    });
    {
        // The wrapper and its handle live only in this scope, so nothing in the test still holds
        // them when the next interaction is made.
        auto single = Act::Single(kept);
        if (GetParam() != Drop::NeverRun) {
            auto handle = Act::Run(single);
            Step();
            EXPECT_EQ(firstRuns, 1);
            if (GetParam() == Drop::Dispose) {
                handle->Dispose();
                // A disposed act stays with the manager until its next update; this frame lets it
                // be dropped.
                Step();
            } else {
                // Destroys the manager together with the handler it was running. The Run below
                // then creates a new manager.
                Engine::Scene::Clear();
            }
        }
    }

    // With the slot still taken, this handle would be done at once and nextRuns would stay 0.
    auto handle = Act::Run(Interaction(nextRuns, next));
    EXPECT_FALSE(handle->IsDone());
    Step();
    EXPECT_EQ(nextRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(Drops, SingleSlotTest,
                         ::testing::Values(Drop::Dispose, Drop::TearDown, Drop::NeverRun),
                         [](const ::testing::TestParamInfo<Drop>& info) {
                             // The returned text becomes part of the test's name, so it must be
                             // unique and free of spaces and punctuation.
                             switch (info.param) {
                                 case Drop::Dispose:
                                     return "Disposed";
                                 case Drop::TearDown:
                                     return "SceneTornDown";
                                 case Drop::NeverRun:
                                     return "NeverRun";
                             }
                             return "Unknown";
                         });

}  // namespace
