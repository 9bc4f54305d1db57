/*
 * Checks both ends of the stack: pushing, popping and iterating start from the newest entry, while
 * RemoveLast takes the oldest. Used together they give a history of bounded length.
 */
#include "framework/collections/StackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Frame::Collections::StackList;

TEST(StackListTest, PopsNewestFirstAndRemoveLastDropsTheOldest) {
    StackList<std::string> stack;
    stack.Push("a");
    stack.Push("b");
    stack.Push("c");
    EXPECT_EQ(std::vector<std::string>(stack.begin(), stack.end()),
              (std::vector<std::string>{"c", "b", "a"}));
    stack.RemoveLast();
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_EQ(stack.Pop(), "c");
    EXPECT_EQ(stack.Pop(), "b");
    // An empty stack pops a default element instead of failing, and RemoveLast on it leaves the
    // count at 0.
    EXPECT_EQ(stack.Pop(), "");
    stack.RemoveLast();
    EXPECT_EQ(stack.Count(), 0u);
}

TEST(StackListTest, BoundedHistoryKeepsTheNewestEntries) {
    StackList<std::shared_ptr<int>> history;
    constexpr std::size_t Limit = 250;
    for (int turn = 0; turn < 300; ++turn) {
        history.Push(std::make_shared<int>(turn));
        if (history.Count() > Limit) {
            // Each push past the limit costs the oldest turn, so 0 to 49 go and 50 to 299 stay.
            history.RemoveLast();
        }
    }
    EXPECT_EQ(history.Count(), Limit);
    EXPECT_EQ(*history.Pop(), 299);
    history.Clear();
    EXPECT_EQ(history.Pop(), nullptr);
}

}  // namespace
