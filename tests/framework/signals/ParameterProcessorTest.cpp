/*
 * Tests a processor that watches several parameters and runs one action with all their values,
 * once on construction and once for each change notification it receives. The action gets the
 * values the parameters hold at the time of the call, so changes made by earlier listeners show up
 * in it. Listener order and repeated parameters therefore decide how often it runs and what it
 * sees. Disposal has to end every subscription exactly once, however many owners ask for it.
 */
#include "framework/signals/ParameterProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/signals/Bindings.h"
#include "framework/signals/Parameter.h"

namespace {

using Frame::Signals::IParameter;
using Frame::Signals::Parameter;
using Frame::Signals::ParameterProcessor;
using Frame::Signals::SubscriptionId;

// Counts the unsubscriptions that reach the parameter.
class CountingParameter final : public IParameter<bool> {
public:
    bool Value() const override { return mInner.Value(); }
    void SetValue(bool value) override { mInner.SetValue(value); }
    SubscriptionId SubscribeValueChanged(Listener listener) override {
        return mInner.SubscribeValueChanged(std::move(listener));
    }
    void UnsubscribeValueChanged(SubscriptionId id) override {
        // Counted before forwarding and whatever the id, so a repeated unsubscription would show
        // even if the inner parameter ignored it.
        ++unsubscribed;
        mInner.UnsubscribeValueChanged(id);
    }
    int unsubscribed = 0;

private:
    Parameter<bool> mInner;
};

using Flags = std::array<bool, 5>;

TEST(ParameterProcessorTest, FiveParametersCallOncePerChangeWithAllCurrentValues) {
    std::vector<std::shared_ptr<Parameter<bool>>> p;
    for (int i = 0; i < 5; ++i) {
        p.push_back(std::make_shared<Parameter<bool>>());
    }
    std::vector<Flags> calls;
    ParameterProcessor<bool, bool, bool, bool, bool> processor(
        p[0], p[1], p[2], p[3], p[4], [&](bool a, bool b, bool c, bool d, bool e) {
            calls.push_back({a, b, c, d, e});
        });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Flags{false, false, false, false, false}));
    for (std::size_t i = 0; i < 5; ++i) {
        p[i]->SetValue(true);
        // One call from construction plus one for each parameter set so far: 2 calls at i = 0, 6
        // at i = 4.
        ASSERT_EQ(calls.size(), i + 2);
        Flags expected{};
        // Parameters up to i are already true and the rest still false; i = 2 expects true, true,
        // true, false, false.
        for (std::size_t j = 0; j <= i; ++j) {
            expected[j] = true;
        }
        EXPECT_EQ(calls.back(), expected);
    }
    p[2]->SetValue(true);  // no change, no call
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_TRUE(processor.Value5());
}

TEST(ParameterProcessorTest, ActionSeesValuesChangedByAnEarlierListenerOfTheSamePass) {
    auto record = std::make_shared<Parameter<std::int64_t>>();
    auto score = std::make_shared<Parameter<std::int64_t>>();
    // The record follows the score, and was bound before the processor.
    score->SubscribeValueChanged([&](std::int64_t value) {
        if (value > record->Value()) {
            record->SetValue(value);
        }
    });
    std::vector<std::string> calls;
    ParameterProcessor<std::int64_t, std::int64_t> processor(
        score, record, [&](std::int64_t s, std::int64_t r) {
            calls.push_back(std::to_string(s) + "/" + std::to_string(r));
        });
    // The record's listener runs first: 3 is greater than 0, so it sets the record, and that
    // nested pass calls the action with 3/3. The outer pass then reaches the processor's own
    // subscription to the score and gives the second 3/3.
    score->SetValue(3);
    // Once for the record's change, once for the score's; both see both new values.
    EXPECT_EQ(calls, (std::vector<std::string>{"0/0", "3/3", "3/3"}));
}

TEST(ParameterProcessorTest, SameParameterTwiceCallsTwicePerChange) {
    auto flag = std::make_shared<Parameter<bool>>();
    int calls = 0;
    // The processor subscribes once per position, not once per distinct parameter: one call on
    // construction and two for the change make 3.
    ParameterProcessor<bool, bool> processor(flag, flag, [&](bool, bool) { ++calls; });
    flag->SetValue(true);
    EXPECT_EQ(calls, 3);
}

TEST(ParameterProcessorTest, DisposedTwiceUnsubscribesOnceAndStopsCalling) {
    auto counted = std::make_shared<CountingParameter>();
    auto plain = std::make_shared<Parameter<bool>>();
    int calls = 0;
    auto processor = std::make_shared<ParameterProcessor<bool, bool>>(counted, plain,
                                                                      [&](bool, bool) { ++calls; });
    Frame::Signals::Bindings bindings;
    bindings.Add(processor);
    bindings.Dispose();
    processor->Dispose();
    processor.reset();
    // Drops any reference the group could still hold, so the processor is destroyed by now. Group
    // disposal, direct disposal and destruction together must still unsubscribe just once.
    bindings = Frame::Signals::Bindings();
    EXPECT_EQ(counted->unsubscribed, 1);
    counted->SetValue(true);
    plain->SetValue(true);
    // The single call is the one from construction.
    EXPECT_EQ(calls, 1);
}

}  // namespace
