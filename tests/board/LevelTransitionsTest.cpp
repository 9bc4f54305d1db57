/*
 * Checks the bounded stack that keeps transitions for undo, using markers that carry only an id.
 * Push drops the oldest entries beyond the capacity, iteration runs from newest to oldest, and Pop
 * returns nullptr once nothing is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/LevelTransitions.h"
#include "sequencer/Act.h"

namespace {

using Game::Mechanics::ITransition;
using Game::Mechanics::LevelTransitions;

// The acts are null because these tests never run a transition.
class Marker final : public ITransition {
public:
    explicit Marker(int id) : Id(id) {}
    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override { return nullptr; }
    std::shared_ptr<Frame::IAct> Undo() override { return nullptr; }
    const int Id;
};

// The static_cast holds only because these tests push nothing but Markers; -1 marks an empty Pop
// and clashes with no pushed id.
int IdOf(const std::shared_ptr<ITransition>& transition) {
    return transition == nullptr ? -1 : static_cast<const Marker&>(*transition).Id;
}

TEST(LevelTransitionsTest, KeepsTheNewestUpToItsCapacity) {
    LevelTransitions stack(250);
    // Ids 0 to 250 are 251 pushes into 250 places, so id 0 is the one dropped.
    for (int i = 0; i < 251; ++i) {
        stack.Push(std::make_shared<Marker>(i));
    }
    EXPECT_EQ(stack.Count(), 250u);

    std::vector<int> enumerated;
    for (const auto& transition : stack) {
        enumerated.push_back(IdOf(transition));
    }
    ASSERT_EQ(enumerated.size(), 250u);
    EXPECT_EQ(enumerated.front(), 250);
    EXPECT_EQ(enumerated.back(), 1);

    for (int expected = 250; expected >= 1; --expected) {
        ASSERT_EQ(IdOf(stack.Pop()), expected);
    }
    // The first one pushed fell off.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Count(), 0u);
}

TEST(LevelTransitionsTest, PopAndClearOnSmallStacks) {
    LevelTransitions stack(3);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Count(), 0u);

    stack.Push(std::make_shared<Marker>(1));
    stack.Push(std::make_shared<Marker>(2));
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_EQ(stack.Pop(), nullptr);

    // A lowered capacity trims at the next push.
    for (int i = 0; i < 3; ++i) {
        stack.Push(std::make_shared<Marker>(i));
    }
    stack.SetMaxCount(1);
    EXPECT_EQ(stack.MaxCount(), 1);
    stack.Push(std::make_shared<Marker>(9));
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_EQ(IdOf(stack.Pop()), 9);

    // Capacity 0 is accepted: the pushed transition is dropped at once.
    stack.SetMaxCount(0);
    stack.Push(std::make_shared<Marker>(4));
    EXPECT_EQ(stack.Count(), 0u);
}

}  // namespace
