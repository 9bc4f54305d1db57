/*
 * Draws a countdown and steps it by the frame time. Initialize takes the length and digit form
 * from a controller; Tick shows the time left before subtracting the delta, so the starting value
 * gets on screen. A paused controller freezes both the display and the count. Once the time falls
 * below zero the timer lets go of the controller and then calls its OnFinished; later ticks show
 * zero.
 */
#include "screens/UIShopItemTimer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Menus {
namespace {

constexpr double TicksPerSecond = static_cast<double>(Engine::DateTime::TicksPerSecond);
constexpr std::int64_t TicksPerMillisecond = Engine::DateTime::TicksPerSecond / 1000;
// Nine seconds and less fit one digit.
constexpr double ShortFormatLimit = 9.0;

double Seconds(Engine::TimeSpan span) {
    return static_cast<double>(span.count()) / TicksPerSecond;
}

// A whole number in the short ("0") or long ("00") form.
std::string Digits(std::int64_t value, bool useShortFormat) {
    char text[32];
    // Two digits are a minimum width, not a limit: 7 gives "07" and 120 gives "120".
    std::snprintf(text, sizeof text, useShortFormat ? "%lld" : "%02lld",
                  static_cast<long long>(value));
    return text;
}

}  // namespace

// The form is fixed by the full length: a 99-second countdown still shows "08" near its end, a
// 9-second one shows "8".
UIShopItemTimer::Controller::Controller(Engine::TimeSpan remains)
    : mRemains(remains), mUseShortFormat(Seconds(remains) <= ShortFormatLimit) {}

void UIShopItemTimer::PausableController::OnFinished() {
    if (mOnFinished) {
        mOnFinished();
    }
}

void UIShopItemTimer::Initialize(std::shared_ptr<Controller> controller) {
    mController = std::move(controller);
    if (mController != nullptr) {
        mRemains = mRemainsInitial = Seconds(mController->Remains());
        mUseShortFormat = mController->UseShortFormat();
    } else {
        mRemains = mRemainsInitial = 0.0;
        mUseShortFormat = false;
    }
}

void UIShopItemTimer::Update() {
    Tick(Engine::Time::DeltaTime());
}

void UIShopItemTimer::Tick(float deltaTime) {
    if (mController != nullptr && mController->IsPaused()) {
        return;
    }
    const auto ticks = static_cast<std::int64_t>(std::llround(mRemains * TicksPerSecond));
    const std::int64_t totalSeconds = ticks / Engine::DateTime::TicksPerSecond;
    if (TextDays != nullptr && TextHours != nullptr && TextMinutes != nullptr) {
        // The fraction is cut off, so 93,784.9 seconds read as 1 day, 2 hours, 3 minutes and 4
        // seconds.
        TextDays->SetText(Digits(totalSeconds / 86'400, mUseShortFormat));
        TextHours->SetText(Digits(totalSeconds / 3'600 % 24, mUseShortFormat));
        TextMinutes->SetText(Digits(totalSeconds / 60 % 60, mUseShortFormat));
        SetText(TextSeconds, Digits(totalSeconds % 60, mUseShortFormat));
    } else {
        // Seconds alone are rounded and not wrapped at 60: 8.6 shows as 9, where the full layout
        // shows 8, and 75 stays 75.
        SetText(TextSeconds, Digits(std::llround(mRemains), mUseShortFormat));
    }
    // A zero length, as after a null controller, gives an empty fill instead of a division by
    // zero.
    SetProgress(Progress,
                mRemainsInitial > 0.0 ? static_cast<float>(mRemains / mRemainsInitial) : 0.0f);
    // The milliseconds within the current second drive the blink: 12.7 seconds left give 700 and
    // show the dots, 12.3 give 300 and hide them.
    ShowDots(ticks / TicksPerMillisecond % 1000 > 500);

    mRemains -= static_cast<double>(deltaTime);
    // Landing exactly on zero does not finish yet; the next tick with a positive delta does.
    if (mRemains < 0.0) {
        mRemains = 0.0;
        // Dropped first: a finish that restarts this timer keeps its new controller.
        const std::shared_ptr<Controller> finished = std::move(mController);
        mController = nullptr;
        if (finished != nullptr) {
            finished->OnFinished();
        }
    }
}

void UIShopItemTimer::SetText(Engine::Text* control, const std::string& text) {
    if (control != nullptr) {
        control->SetText(text);
    }
}

void UIShopItemTimer::ShowDots(bool isShown) {
    for (Engine::GameObject* dot : Dots) {
        if (dot != nullptr) {
            dot->SetActive(isShown);
        }
    }
}

void UIShopItemTimer::SetProgress(Engine::Image* image, float progress) {
    if (image != nullptr) {
        image->SetFillAmount(progress);
    }
}

void UIShopItemTimer::OnCloned(const Engine::CloneMap& map) {
    TextDays = map.Map(TextDays);
    TextHours = map.Map(TextHours);
    TextMinutes = map.Map(TextMinutes);
    TextSeconds = map.Map(TextSeconds);
    Progress = map.Map(Progress);
    for (Engine::GameObject*& dot : Dots) {
        dot = map.Map(dot);
    }
    // The copy constructor shared the source's controller; if the clone kept it, both timers would
    // report the end to it.
    mController = nullptr;
}

}  // namespace Game::Menus
