#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class ActSequenceAdapterTest : public SequencerSupport::SequencerTest {};

std::shared_ptr<Frame::IActSet> RootOf(const std::shared_ptr<Frame::IActSet>& set) {
    auto adapter = std::dynamic_pointer_cast<Act::IActSequenceAdapter>(set);
    return adapter ? adapter->Root() : nullptr;
}

TEST_F(ActSequenceAdapterTest, TypedUpdateLeavesItsResultWhenDone) {
    bool ready = false;
    int outputs = 0;
    auto seq = Act::Sequence();
    auto typed = Act::Update<int>(
        seq, [&] { return ready; },
        [&] {
            ++outputs;
            return 42;
        });
    EXPECT_EQ(RootOf(typed), seq);
    auto handle = Act::Run(typed);

    Step(3);
    EXPECT_EQ(typed->Result(), 0);
    EXPECT_EQ(outputs, 0);
    ready = true;
    Step();
    EXPECT_EQ(typed->Result(), 42);
    EXPECT_EQ(outputs, 1);
    EXPECT_FALSE(handle->IsDone());
    EXPECT_EQ(StepUntilDone(*handle), 5);
    EXPECT_TRUE(seq->IsDone());
    EXPECT_EQ(outputs, 1);
}

// A typed handle is the same sequence seen through the type of its last typed step: adapters
// built on adapters share the root, and plain steps added through them go to the root too.
TEST_F(ActSequenceAdapterTest, AdaptersShareOneRootAndAppendToIt) {
    Frames between, after;
    auto seq = Act::Sequence();
    auto number = Act::Insert(seq, Act::CreateEmpty<int>());
    Act::Action(number, Record(between));
    auto text = Act::Insert<std::string>(
        number, Act::Update<std::string>(
                    Act::Sequence(), [] { return true; }, [] { return std::string("chosen"); }));
    Act::Action(text, Record(after));
    EXPECT_EQ(RootOf(number), seq);
    EXPECT_EQ(RootOf(text), seq);

    auto handle = Act::Run(text);
    EXPECT_EQ(StepUntilDone(*handle), 6);
    EXPECT_EQ(between, Frames{2});
    // The inner typed sequence: its step in frame 3, its empty queue in frame 4.
    EXPECT_EQ(after, Frames{5});
    EXPECT_EQ(number->Result(), 0);
    // The outer adapter's typed step is the inner sequence's adapter, whose result is its step's.
    EXPECT_EQ(text->Result(), "chosen");
}

TEST_F(ActSequenceAdapterTest, TypedEmptyActIsDoneAtOnceWithADefaultResult) {
    auto empty = Act::CreateEmpty<std::string>();
    EXPECT_FALSE(empty->IsDone());
    auto handle = Act::Run(empty);
    Step();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(empty->Result(), "");
}

}  // namespace
