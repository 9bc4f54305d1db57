/*
 * Tests how an era turns the time since its start into a phase and a position within that phase.
 * The fixture feeds mNow to LocalClock, so a test moves time by assigning mNow, and Step then runs
 * the frames in which the era publishes a progress record. A test gives the era its start through
 * Initialize, SetState or a first GetState, and reads the record through Current. A fresh era has
 * no record, so Current is null until a start is set and a frame has run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "framework/Era.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace std::chrono_literals;
using Engine::DateTime;
using Engine::TimeSpan;
using Era = Frame::Era<bool>;

// Hours and minutes convert to seconds implicitly, so callers can write Span(48h) as well as
// Span(1s).
TimeSpan Span(std::chrono::seconds seconds) {
    return std::chrono::duration_cast<TimeSpan>(seconds);
}

// The game's era: two days of offers, then a day without, over and over.
class EraTest : public Support::EngineTest {
protected:
    EraTest() {
        Engine::Log::SetConsoleOutput(false);
        // The source reads mNow through this at each call, so assigning mNow is enough to move the
        // clock.
        Engine::LocalClock::SetSource([this] { return mNow; });
    }
    ~EraTest() override {
        // The source captures this, so it has to go before the fixture's members do.
        Engine::LocalClock::ResetSource();
        Engine::Log::SetConsoleOutput(true);
    }

    std::shared_ptr<Era::ProgressInfo> Current() const { return mEra.Progress()->Value(); }

    DateTime mNow = *DateTime::FromCivil(2025, 6, 15, 18, 30);
    Era mEra{{{true, Span(48h)}, {false, Span(24h)}}};
};

TEST_F(EraTest, TheCycleIsTheSumOfItsPhasesInOrder) {
    EXPECT_EQ(mEra.Length(), Span(72h));
    ASSERT_EQ(mEra.Infos().size(), 2u);
    EXPECT_TRUE(mEra.Infos()[0].Identifier);
    EXPECT_FALSE(mEra.Infos()[1].Identifier);
    EXPECT_EQ(mEra.Start, DateTime::MinValue());
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(EraTest, TheBorderBelongsToTheEarlierPhase) {
    // Exactly 48 h after the start still counts as the first phase: all of it has passed and
    // nothing remains. One second more begins the second phase.
    mEra.Initialize(mNow - Span(48h));
    Step();
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->Info.Identifier);
    EXPECT_EQ(Current()->Passed, Span(48h));
    EXPECT_EQ(Current()->Remains, TimeSpan::zero());
    EXPECT_FLOAT_EQ(Current()->Progress, 1.0f);

    mNow = mNow + Span(1s);
    Step();
    EXPECT_FALSE(Current()->Info.Identifier);
    EXPECT_EQ(Current()->Passed, Span(1s));
    EXPECT_EQ(Current()->Remains, Span(24h - 1s));
    // The second phase has 24 h, or 86400 seconds, and one of them has passed.
    EXPECT_FLOAT_EQ(Current()->Progress, 1.0f / 86400.0f);
}

TEST_F(EraTest, TheCycleRepeats) {
    // 73 h since the start wrap to 1 h into the second cycle, which leaves 47 of the first phase's
    // 48 h.
    mEra.Initialize(mNow - Span(72h + 1h));
    Step();
    EXPECT_TRUE(Current()->Info.Identifier);
    EXPECT_EQ(Current()->Passed, Span(1h));
    EXPECT_EQ(Current()->Remains, Span(47h));
    EXPECT_FLOAT_EQ(Current()->Progress, 1.0f / 48.0f);

    // Ten cycles and 59 hours later: 60 hours into a cycle, 12 into its second phase.
    mNow = mNow + Span(10 * 72h + 59h);
    Step();
    EXPECT_FALSE(Current()->Info.Identifier);
    EXPECT_EQ(Current()->Passed, Span(12h));
    EXPECT_EQ(Current()->Remains, Span(12h));
}

TEST_F(EraTest, AClockBeforeStartKeepsThePreviousProgress) {
    mEra.Initialize(mNow + Span(1h));
    Step(3);
    EXPECT_EQ(Current(), nullptr);

    mEra.Initialize(mNow - Span(1h));
    Step();
    const auto before = Current();
    ASSERT_NE(before, nullptr);
    // The clock is now an hour before the start. Comparing pointers shows that the old record
    // stays in place and no equal one was published.
    mNow = mNow - Span(2h);
    Step(2);
    EXPECT_EQ(Current(), before);
}

TEST_F(EraTest, EveryFrameTellsTheListenersOnceWithANewRecord) {
    mEra.Initialize(mNow);
    std::vector<std::shared_ptr<Era::ProgressInfo>> seen;
    mEra.Progress()->SubscribeValueChanged([&](const auto& info) { seen.push_back(info); });
    Step(5);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], seen[i - 1]);
        EXPECT_EQ(seen[i]->Passed, seen[0]->Passed);  // the clock did not move
    }
}

TEST_F(EraTest, ANeverInitialisedEraStartsWhenItsStateIsFirstTaken) {
    const auto state = mEra.GetState();
    EXPECT_EQ(state.Start.value, mNow.Ticks());
    EXPECT_EQ(mEra.Start, mNow);
    mNow = mNow + Span(5h);
    // The first GetState fixed the start, so five hours later it is still the old time, mNow minus
    // 5 h.
    EXPECT_EQ(mEra.GetState().Start.value, (mNow - Span(5h)).Ticks());
    EXPECT_EQ(Engine::Json::ToJson(state),
              "{\"Start\":{\"value\":" + std::to_string(mNow.Ticks() - Span(5h).count()) + "}}");
}

TEST_F(EraTest, SetStateMovesTheStart) {
    mEra.Initialize(mNow);
    Era::State state;
    // The tick count is odd and above 2^53, so reading it through a double would change its last
    // digits.
    ASSERT_TRUE(
        Engine::Json::FromJsonOverwrite(R"({"Start":{"value":638448068961234567}})", state));
    mEra.SetState(state);
    EXPECT_EQ(mEra.Start.Ticks(), 638448068961234567);
}

TEST_F(EraTest, AnEraThatIsGoneNoLongerUpdates) {
    auto era = std::make_unique<Era>(std::vector<Era::Info>{{true, Span(1h)}});
    era->Initialize(mNow);
    Step();
    ASSERT_NE(era->Progress()->Value(), nullptr);
    era.reset();
    Step(3);  // the act must neither touch the destroyed era nor fail
}

}  // namespace
