/*
 * Exercises handlers attached to a parameter with Bind. The handler runs once with the current
 * value before Bind returns, then on later changes until the returned binding is disposed or
 * destroyed. The handlers write to the fixture's mCalls, so the tests compare its order and
 * content. Tests that look only at later changes clear it after binding, because the initial call
 * has already added an entry.
 */
#include "framework/signals/BindingExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/signals/Bindings.h"
#include "framework/signals/Parameter.h"

namespace {

using Frame::Signals::Bind;
using Frame::Signals::BindingContexts;
using Frame::Signals::Bindings;
using Frame::Signals::Parameter;

class BindingTest : public ::testing::Test {
protected:
    std::shared_ptr<Parameter<std::int64_t>> mScore = std::make_shared<Parameter<std::int64_t>>(5);
    std::shared_ptr<Parameter<bool>> mShown = std::make_shared<Parameter<bool>>();
    std::vector<std::string> mCalls;
};

TEST_F(BindingTest, HandlerGetsTheCurrentValueAtOnceThenEveryChange) {
    // The result has to be kept: letting go of the binding ends the subscription.
    auto binding =
        Bind(mScore, [&](std::int64_t value) { mCalls.push_back(std::to_string(value)); });
    // Setting 5 over 5 is no change, so the only "5" in the log comes from the initial call.
    mScore->SetValue(5);
    mScore->SetValue(7);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"5", "7"}));
}

TEST_F(BindingTest, ContextHandlerHearsInitializationThenExecution) {
    auto binding = Bind(mShown, [&](bool value, BindingContexts context) {
        mCalls.push_back(
            std::string(context == BindingContexts::Initialization ? "init " : "exec ") +
            (value ? "1" : "0"));
    });
    mShown->SetValue(true);
    mShown->SetValue(false);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"init 0", "exec 1", "exec 0"}));
}

TEST_F(BindingTest, ChangeMadeDuringTheInitialCallIsNotReportedBack) {
    auto binding = Bind(mScore, [&](std::int64_t value) {
        mCalls.push_back(std::to_string(value));
        if (value == 5) {
            // This runs inside Bind's initial call. The parameter does take the 6, but the handler
            // is not called again for it.
            mScore->SetValue(6);
        }
    });
    EXPECT_EQ(mCalls, (std::vector<std::string>{"5"}));
    EXPECT_EQ(mScore->Value(), 6);
}

TEST_F(BindingTest, DisposedOrDestroyedBindingHearsNothingMore) {
    auto disposed = Bind(mScore, [&](std::int64_t) { mCalls.push_back("disposed"); });
    auto dropped = Bind(mScore, [&](std::int64_t) { mCalls.push_back("dropped"); });
    mCalls.clear();
    disposed->Dispose();
    disposed->Dispose();
    dropped.reset();
    mScore->SetValue(8);
    EXPECT_TRUE(mCalls.empty());
}

TEST_F(BindingTest, BindingDisposedDuringAPassIsStillCalledInThatPass) {
    // Still null while the first handler gets its initial call, hence the check before Dispose.
    std::shared_ptr<Frame::IDisposable> second;
    auto first = Bind(mScore, [&](std::int64_t value) {
        mCalls.push_back("first " + std::to_string(value));
        if (second) {
            second->Dispose();
        }
    });
    second = Bind(mScore,
                  [&](std::int64_t value) { mCalls.push_back("second " + std::to_string(value)); });
    mCalls.clear();
    // The first handler disposes the second during this pass, yet "second 9" is still logged; only
    // from 10 on is the second silent.
    mScore->SetValue(9);
    mScore->SetValue(10);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"first 9", "second 9", "first 10"}));
}

TEST_F(BindingTest, DisposingTheGroupStopsEveryMemberAndTwiceIsHarmless) {
    Bindings bindings;
    bindings.Add(Bind(mScore, [&](std::int64_t) { mCalls.push_back("score"); }));
    bindings.Add(Bind(mShown, [&](bool, BindingContexts) { mCalls.push_back("shown"); }));
    EXPECT_EQ(bindings.Count(), 2u);
    mCalls.clear();
    bindings.Dispose();
    bindings.Dispose();
    mScore->SetValue(11);
    mShown->SetValue(true);
    EXPECT_TRUE(mCalls.empty());
}

}  // namespace
