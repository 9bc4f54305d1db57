/*
 * Drives the shop countdown by calling Tick with chosen time steps, so no real time passes. The
 * controller given to Initialize holds the countdown, and the timer turns it into digits, a
 * progress fill and blinking dots. Tick draws the time that remains and then takes its step off,
 * so the digits lag one call behind; tests add a Tick(0.0f) to see the current value. The pausable
 * kind of controller can also be held and can report its end through a callback.
 */
#include "screens/UIShopItemTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace std::chrono_literals;
using Game::Menus::UIShopItemTimer;

// A timer with the seconds field and the progress fill; or with all four fields and dots.
class UIShopItemTimerTest : public Support::EngineTest {
protected:
    // Also stores the timer in mTimer, which Seconds() and Fill() read, so a test must call this
    // or Clock() before using them.
    UIShopItemTimer& SecondsOnly() {
        auto* object = Engine::GameObject::Create("Timer");
        mTimer = object->AddComponent<UIShopItemTimer>();
        mTimer->TextSeconds = AddText(*object, "Seconds");
        mTimer->Progress =
            Engine::GameObject::Create("Progress", object)->AddComponent<Engine::Image>();
        return *mTimer;
    }
    // Extends the seconds-only timer, so mTimer and the progress image are set here as well.
    UIShopItemTimer& Clock() {
        auto& timer = SecondsOnly();
        timer.TextDays = AddText(timer.GetGameObject(), "Days");
        timer.TextHours = AddText(timer.GetGameObject(), "Hours");
        timer.TextMinutes = AddText(timer.GetGameObject(), "Minutes");
        timer.Dots = {Engine::GameObject::Create("Dot", &timer.GetGameObject())};
        return timer;
    }
    static Engine::Text* AddText(Engine::GameObject& parent, const char* name) {
        return Engine::GameObject::Create(name, &parent)->AddComponent<Engine::Text>();
    }
    std::string Seconds() const { return mTimer->TextSeconds->GetText(); }
    float Fill() const { return mTimer->Progress->FillAmount(); }

    UIShopItemTimer* mTimer = nullptr;
};

TEST_F(UIShopItemTimerTest, TheNineSecondCountdownShowsOneDigitAndFinishesOnce) {
    auto& timer = SecondsOnly();
    int finished = 0;
    timer.Initialize(
        std::make_shared<UIShopItemTimer::PausableController>(9s, [&finished] { ++finished; }));
    timer.Tick(0.0f);
    EXPECT_EQ(Seconds(), "9");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    timer.Tick(8.55f);  // shows 9, then 0.45 s remain
    // Draws the 0.45 s left by the previous tick, which rounds to 0, and leaves 0.35 s. The digits
    // thus read 0 before the countdown has finished.
    timer.Tick(0.1f);
    EXPECT_EQ(Seconds(), "0");
    EXPECT_EQ(finished, 0);
    timer.Tick(0.5f);  // passes zero
    EXPECT_EQ(finished, 1);
    // More ticks after the end must neither call back again nor push the digits or the fill below
    // zero.
    for (int i = 0; i < 5; ++i) {
        timer.Tick(1.0f);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Seconds(), "0");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// Seconds shown at the start and the form they take, by the length of the countdown.
struct StartCase {
    double seconds;
    // The short form is one digit without padding; otherwise the seconds take two digits, as in
    // "09".
    bool shortFormat;
    const char* shown;
};

class UIShopItemTimerStartTest : public UIShopItemTimerTest,
                                 public ::testing::WithParamInterface<StartCase> {};

TEST_P(UIShopItemTimerStartTest, StartsAtItsLengthRoundedToTheNearestSecond) {
    const StartCase& row = GetParam();
    auto& timer = SecondsOnly();
    // Turns fractional seconds such as 8.6 into the engine's tick type; the cast is explicit
    // because it can drop a remainder.
    const auto length =
        std::chrono::duration_cast<Engine::TimeSpan>(std::chrono::duration<double>(row.seconds));
    auto controller = std::make_shared<UIShopItemTimer::ContiniousController>(length);
    EXPECT_EQ(controller->UseShortFormat(), row.shortFormat);
    timer.Initialize(controller);
    timer.Tick(0.0f);
    EXPECT_EQ(Seconds(), row.shown);
}

// Lengths 8.6 and 9.4 both round to 9 but differ in form: "9" and "09". The form follows the exact
// length, not the rounded digits, with 9.0 still short. 0.4 rounds down to "0".
INSTANTIATE_TEST_SUITE_P(Lengths, UIShopItemTimerStartTest,
                         ::testing::Values(StartCase{9.0, true, "9"}, StartCase{8.6, true, "9"},
                                           StartCase{9.4, false, "09"},
                                           StartCase{99.0, false, "99"},
                                           StartCase{0.4, true, "0"}));

TEST_F(UIShopItemTimerTest, APauseHoldsTheDigitsAndTheProgress) {
    auto& timer = SecondsOnly();
    auto controller = std::make_shared<UIShopItemTimer::PausableController>(99s, nullptr);
    timer.Initialize(controller);
    // Draws 99 and then takes off 10 s; the zero tick after it draws the 89 that remain.
    timer.Tick(10.0f);
    timer.Tick(0.0f);
    const std::string held = Seconds();
    const float fill = Fill();
    EXPECT_EQ(held, "89");
    controller->Pause();
    // Twenty seconds of ticks would bring an unpaused countdown to 69, so a pause that leaks time
    // is plain to see.
    for (int i = 0; i < 20; ++i) {
        timer.Tick(1.0f);
    }
    EXPECT_EQ(Seconds(), held);
    EXPECT_FLOAT_EQ(Fill(), fill);
    EXPECT_DOUBLE_EQ(timer.RemainsSeconds(), 89.0);
    controller->Unpause();
    // Still draws 89 while taking off a second, hence the zero tick before 88 is expected. The
    // paused time is not caught up.
    timer.Tick(1.0f);
    timer.Tick(0.0f);
    EXPECT_EQ(Seconds(), "88");
}

TEST_F(UIShopItemTimerTest, TheClockShowsDaysHoursMinutesAndSecondsAndBlinksItsDots) {
    auto& timer = Clock();
    // The extra 700 ms serve two checks: the seconds must read "03" and not round up to "04", and
    // the dots are lit in this part of the second.
    timer.Initialize(
        std::make_shared<UIShopItemTimer::ContiniousController>(1h + 5min + 3s + 700ms));
    timer.Tick(0.0f);
    EXPECT_EQ(timer.TextDays->GetText(), "00");
    EXPECT_EQ(timer.TextHours->GetText(), "01");
    EXPECT_EQ(timer.TextMinutes->GetText(), "05");
    EXPECT_EQ(Seconds(), "03");
    EXPECT_TRUE(timer.Dots.front()->ActiveSelf());
    // 3.7 s minus 0.5 s leaves 3.2 s, where the dots are off; the next tick is the one that draws
    // it.
    timer.Tick(0.5f);  // 200 ms past the second
    timer.Tick(0.0f);
    EXPECT_FALSE(timer.Dots.front()->ActiveSelf());
}

TEST_F(UIShopItemTimerTest, WithoutAControllerItShowsZero) {
    auto& timer = SecondsOnly();
    // A null controller is allowed: the timer shows a padded zero and an empty fill, and ticking
    // it changes nothing.
    timer.Initialize(nullptr);
    timer.Tick(1.0f);
    EXPECT_EQ(Seconds(), "00");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

}  // namespace
