// Acts that only count down are parked by the act manager: they must end on the very frame their
// own per-frame countdown would have, keep their place in the pass, and still hear Dispose.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using SequencerSupport::Frames;

class ActParkingTest : public SequencerSupport::SequencerTest {};

// Counts its own updates, and its time down as a delay does.
class CountingDelay final : public Frame::IAct {
public:
    explicit CountingDelay(float time) : mLeft(time) {}

    bool IsDone() const override { return mDone; }
    void OnUpdate() override {
        ++updates;
        if (!mDone) {
            mLeft -= Engine::Time::DeltaTime();
            mDone = mLeft < 0.0f;
        }
    }
    float* Countdown() override { return mDone ? nullptr : &mLeft; }

    int updates = 0;

private:
    float mLeft;
    bool mDone = false;
};

struct ParkedDelayCase {
    std::string name;
    float delay;
    // The frame deltas, repeated; the time scale in the frames [scaleFrom, scaleUntil).
    std::vector<float> deltas;
    std::int64_t scaleFrom;
    std::int64_t scaleUntil;
    float scale;
};

void PrintTo(const ParkedDelayCase& c, std::ostream* out) {
    *out << c.name;
}

class ParkedDelayTest : public ActParkingTest,
                        public ::testing::WithParamInterface<ParkedDelayCase> {};

// The expected frame comes from the countdown itself, frame by frame, with the deltas the frames
// really had: rounding in the sums decides the frame, so the parked count must round alike.
TEST_P(ParkedDelayTest, EndsOnTheFrameOfThePerFrameCountdown) {
    const ParkedDelayCase& c = GetParam();
    Frames after;
    auto seq = Act::Delay(Act::Sequence(), c.delay);
    Act::Action(seq, Record(after));
    Act::Run(seq);

    float left = c.delay;
    std::int64_t expected = -1;
    for (std::size_t i = 0; i < 2000 && after.empty(); ++i) {
        SetFrameDelta(c.deltas[i % c.deltas.size()]);
        const std::int64_t frame = Now() + 1;
        Engine::Time::SetTimeScale(frame >= c.scaleFrom && frame < c.scaleUntil ? c.scale : 1.0f);
        Step();
        if (expected < 0) {
            left -= Engine::Time::DeltaTime();
            if (left < 0.0f) {
                expected = Now() + 1;
            }
        }
    }
    Engine::Time::SetTimeScale(1.0f);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(after, Frames{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Delays, ParkedDelayTest,
    ::testing::Values(ParkedDelayCase{"tenth_at_60", 0.1f, {1.0f / 60.0f}, 0, 0, 1.0f},
                      ParkedDelayCase{"one_second_at_60", 1.0f, {1.0f / 60.0f}, 0, 0, 1.0f},
                      ParkedDelayCase{"exact_sum_is_not_past", 1.0f, {0.125f}, 0, 0, 1.0f},
                      ParkedDelayCase{"uneven_frames", 0.7f, {0.016f, 0.021f, 0.0333f}, 0, 0, 1.0f},
                      ParkedDelayCase{"slowed_midway", 0.5f, {1.0f / 60.0f}, 10, 1000, 0.37f},
                      ParkedDelayCase{"paused_a_while", 0.5f, {1.0f / 60.0f}, 5, 40, 0.0f}));

TEST_F(ActParkingTest, ACountdownIsUpdatedOnlyInItsFirstAndItsDueFrame) {
    auto delay = std::make_shared<CountingDelay>(1.0f);
    Act::Run(delay);
    // 1 - 8 * 0.125 is zero, not below: the ninth frame ends it.
    EXPECT_EQ(StepUntilDone(*delay), 9);
    EXPECT_EQ(delay->updates, 2);
}

TEST_F(ActParkingTest, ADisposedParkedActGetsItsLastUpdateInTheNextPass) {
    auto delay = std::make_shared<CountingDelay>(100.0f);
    auto handle = Act::Run(delay);
    Step(3);
    handle->Dispose();
    Step();
    EXPECT_EQ(delay->updates, 2);
    Step(3);
    EXPECT_EQ(delay->updates, 2);
}

TEST_F(ActParkingTest, AnActThatComesDueRunsInItsPlaceInThePass) {
    std::vector<std::string> order;
    auto waits = Act::Delay(Act::Sequence(), 0.2f);
    Act::Action(waits, [&order] { order.push_back("due"); });
    Act::Run(waits);
    Act::Run(Act::Update(Act::Sequence(), [&order] {
        order.push_back("every");
        return order.size() > 8;
    }));
    Step(6);
    // 0.2 - 2 * 0.125 drops below zero in frame 2, so the action runs in frame 3.
    EXPECT_EQ(order, (std::vector<std::string>{"every", "every", "due", "every", "every", "every",
                                               "every"}));
}

}  // namespace
