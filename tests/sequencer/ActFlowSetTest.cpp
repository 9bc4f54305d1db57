#include <gtest/gtest.h>

#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class ActFlowSetTest : public SequencerSupport::SequencerTest {};

// Frames of 0.125 s: the set's clock reads 0.125 in its first update and 0.5 in its fourth.
TEST_F(ActFlowSetTest, FlowsStartWhenTheSetsClockReachesTheirOffset) {
    Frames late, early;
    auto flow = Act::Flow();
    EXPECT_EQ(flow->Offset(), 0.0f);
    // Added out of order: the set sorts by offset.
    Act::Action(flow, 0.5f, Record(late));
    Act::Action(flow, 0.0f, Record(early));
    auto handle = Act::Run(flow);

    Step(4);
    EXPECT_EQ(early, Frames{1});
    EXPECT_EQ(late, Frames{4});
    EXPECT_FALSE(handle->IsDone());
    // The last flow finished in frame 4 and is counted in frame 5.
    EXPECT_EQ(StepUntilDone(*handle), 5);
}

TEST_F(ActFlowSetTest, AnEmptyFlowSetIsDoneInItsFirstUpdate) {
    auto handle = Act::Run(Act::Flow());
    Step();
    EXPECT_TRUE(handle->IsDone());
}

TEST_F(ActFlowSetTest, ToFlowUpdatesTheActEveryFrameFromItsOffset) {
    Frames calls;
    auto inner = Act::Update(Act::Sequence(), [&] {
        calls.push_back(Now());
        return calls.size() == 3;
    });
    auto flow = Act::ToFlow(Act::Flow(), 0.25f, inner);
    auto handle = Act::Run(flow);
    // Inner sequence: steps in frames 2 to 4, empty queue in 5; the flow is counted in 6.
    EXPECT_EQ(StepUntilDone(*handle), 6);
    EXPECT_EQ(calls, (Frames{2, 3, 4}));
    EXPECT_TRUE(inner->IsDone());
}

TEST_F(ActFlowSetTest, FlowsAddedWhileRunningAreSortedInAndRun) {
    Frames early, added;
    auto flow = Act::Flow();
    Act::Action(flow, 0.0f, [&] {
        early.push_back(Now());
        Act::Action(flow, 0.25f, Record(added));
    });
    Act::Action(flow, 1.0f, nullptr);
    auto handle = Act::Run(flow);
    EXPECT_EQ(StepUntilDone(*handle), 9);
    EXPECT_EQ(early, Frames{1});
    EXPECT_EQ(added, Frames{2});
}

TEST_F(ActFlowSetTest, FlowSetsNestAsFlows) {
    Frames inner, outer;
    auto nested = Act::Action(Act::Flow(), 0.25f, Record(inner));
    auto flow = Act::Flow();
    Frame::IActFlowSet& same = flow->Add(nested);
    EXPECT_EQ(&same, flow.get());
    Act::Action(flow, 0.0f, Record(outer));
    auto handle = Act::Run(flow);
    StepUntilDone(*handle);
    EXPECT_EQ(outer, Frames{1});
    // The nested set's clock starts with the outer one: 0.25 s is its second update.
    EXPECT_EQ(inner, Frames{2});
}

}  // namespace
