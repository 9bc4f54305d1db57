/*
 * Fixes the behaviour of an observable value. SetValue stores a value and calls the listeners in
 * subscription order when it counts as a change, while Notify calls them regardless. Calls are
 * made synchronously over the listener list as it stood when the pass began, so a listener may
 * subscribe, unsubscribe or set the value again from inside its own call. The last test subscribes
 * and unsubscribes from several threads, but sets the value only after they have joined.
 */
#include "framework/signals/Parameter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Frame::Signals::Parameter;

// A record with its own equality, and one without (compared by identity).
struct Progress {
    int phase = 0;
    // Compares the phase, so two separately allocated objects with the same phase count as one
    // value.
    bool operator==(const Progress&) const = default;
    std::string ToString() const { return "phase " + std::to_string(phase); }
};
struct Handle {
    int id = 0;
};

TEST(ParameterTest, ValueChangeNotifiesEachListenerOnceAndAnEqualValueNobody) {
    Parameter<bool> flag;
    std::vector<std::string> calls;
    flag.SubscribeValueChanged(
        [&](bool value) { calls.push_back(std::string("a:") + (value ? "1" : "0")); });
    flag.SubscribeValueChanged(
        [&](bool value) { calls.push_back(std::string("b:") + (value ? "1" : "0")); });
    flag.SetValue(false);
    EXPECT_TRUE(calls.empty());
    flag.SetValue(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
    flag.SetValue(true);
    EXPECT_EQ(calls.size(), 2u);

    Parameter<std::int64_t> score(5);
    EXPECT_EQ(score.Value(), 5);
    int scoreCalls = 0;
    score.SubscribeValueChanged([&](std::int64_t) { ++scoreCalls; });
    score.SetValue(5);
    score.SetValue(6);
    // The value is still 6, but Notify does not compare: one call for the change to 6 and one for
    // this make 2.
    score.Notify();
    EXPECT_EQ(scoreCalls, 2);
}

TEST(ParameterTest, ReferenceValuesCompareByOwnEqualityOrIdentityAndNullAlwaysNotifies) {
    Parameter<std::shared_ptr<Progress>> progress;
    std::vector<std::shared_ptr<Progress>> seen;
    progress.SubscribeValueChanged(
        [&](const std::shared_ptr<Progress>& value) { seen.push_back(value); });

    progress.SetValue(nullptr);  // null over null: still told
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], nullptr);

    const auto first = std::make_shared<Progress>(Progress{1});
    progress.SetValue(first);
    progress.SetValue(first);                                    // the same object
    progress.SetValue(std::make_shared<Progress>(Progress{1}));  // an equal one
    // One call for the null and one for the first object; setting that object again, or an equal
    // copy, adds none.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(progress.ToString(), "phase 1");
    progress.SetValue(nullptr);
    EXPECT_EQ(seen.size(), 3u);
    // A null pointer has an empty text form, so ToString may be called without checking the value
    // first.
    EXPECT_EQ(progress.ToString(), "");

    Parameter<std::shared_ptr<Handle>> handle(std::make_shared<Handle>());
    int handleCalls = 0;
    handle.SubscribeValueChanged([&](const std::shared_ptr<Handle>&) { ++handleCalls; });
    // The same pointer is no change. The next line passes a different object and does notify,
    // since Handle has no equality of its own.
    handle.SetValue(handle.Value());
    handle.SetValue(std::make_shared<Handle>());  // equal fields, another object
    EXPECT_EQ(handleCalls, 1);
}

TEST(ParameterTest, PassRunsOverTheListAsItStoodWhenItBegan) {
    Parameter<int> value;
    std::vector<std::string> calls;
    // Assigned only after the first listener is subscribed. That listener captures it by reference
    // and so reads the real id when the pass runs.
    Frame::Signals::SubscriptionId second = 0;
    value.SubscribeValueChanged([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Limited to the value 1, otherwise each later pass would add one more late listener.
        if (v == 1) {
            value.UnsubscribeValueChanged(second);
            value.SubscribeValueChanged(
                [&](int w) { calls.push_back("late " + std::to_string(w)); });
        }
    });
    second =
        value.SubscribeValueChanged([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // During this pass the second listener is removed but still called, and the late one is added
    // but not yet called. Both changes take effect at 2.
    value.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    value.UnsubscribeValueChanged(second);  // not there any more: nothing changes
    // Calls the two remaining listeners, first and late, which brings the 2 entries to 4.
    value.Notify();
    EXPECT_EQ(calls.size(), 4u);
}

TEST(ParameterTest, SettingFromAListenerStartsANestedPassAtOnce) {
    Parameter<int> value;
    std::vector<std::string> calls;
    value.SubscribeValueChanged([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Ends the recursion: 1 sets 2, 2 sets 3, and 3 sets nothing.
        if (v < 3) {
            value.SetValue(v + 1);
        }
    });
    value.SubscribeValueChanged([&](int v) { calls.push_back("b" + std::to_string(v)); });
    value.SetValue(1);
    // Each outer pass goes on with the value it began with.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a3", "b3", "b2", "b1"}));
    // The second listener heard 3, 2, 1 in that order, so its last argument is older than the
    // stored value. A listener that needs the latest value must read Value().
    EXPECT_EQ(value.Value(), 3);
}

TEST(ParameterTest, TextFormIsTheValuesOwn) {
    EXPECT_EQ(Parameter<bool>(true).ToString(), "true");
    EXPECT_EQ(Parameter<std::int64_t>(-12).ToString(), "-12");
    EXPECT_EQ(Parameter<std::string>("Menus").ToString(), "Menus");
}

TEST(ParameterThreadsTest, ConcurrentSubscribersAreNeverLost) {
    Parameter<int> value;
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            // Each thread keeps its own ids, so it removes only subscriptions it made and the list
            // needs no lock.
            std::vector<Frame::Signals::SubscriptionId> mine;
            for (int i = 0; i < PerThread; ++i) {
                mine.push_back(value.SubscribeValueChanged([&](int) { ++calls; }));
            }
            // Half go again, racing the other threads' subscriptions.
            for (int i = 0; i < PerThread; i += 2) {
                value.UnsubscribeValueChanged(mine[static_cast<std::size_t>(i)]);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // All threads have joined, so this one pass sees the final list: 4 * 200 = 800 subscriptions
    // less 400 removed gives 400 calls.
    value.SetValue(1);
    EXPECT_EQ(calls.load(), Threads * PerThread / 2);
}

}  // namespace
