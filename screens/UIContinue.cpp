/*
 * Runs one showing of the continue offer, from countdown to outcome. OnInitialize blocks moves and
 * sets up a fresh countdown, and OnAppeared opens the buttons. The end of the countdown, an earned
 * video and a decline all lead to Window::Close, and OnDisappeared then applies the result.
 * mIsContinuePurchased carries that result, so it must be set before the window has gone.
 */
#include "screens/UIContinue.h"

#include <cassert>
#include <chrono>

#include "framework/Message.h"
#include "framework/utils/TaskExtensions.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundType.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/AdFlow.h"

namespace Game::Menus {
namespace {

using namespace std::chrono_literals;
using Platform::Advertise::RewardedStatuses;

constexpr Engine::TimeSpan Countdown = 9s;
// The ad placement of this window.
constexpr const char* Source = "Continue";

}  // namespace

void UIContinue::AssertWiring() const {
    assert(Timer != nullptr && "the scene sets the countdown");
    assert(Level != nullptr && "the root injects the level");
    assert(Analytics != nullptr && AdMediator != nullptr && Message != nullptr &&
           SoundsPlayer != nullptr && "the root injects the services");
}

void UIContinue::OnInitialize(const std::any& value) {
    static_cast<void>(value);
    AssertWiring();
    // Presses are ignored until OnAppeared, so neither button acts while the window is still
    // coming in.
    mIsReadyForClose = false;
    Level->SetMoveAllowed(false);
    mIsContinuePurchased = false;
    // A new controller for each showing gives the full nine seconds again, and a late callback
    // from an earlier video still holds the old one.
    mTimerController = std::make_shared<UIShopItemTimer::PausableController>(
        Countdown, [this] { Window::Close(); });
    Timer->Initialize(mTimerController);
}

void UIContinue::OnAppeared() {
    mIsReadyForClose = true;
    Analytics->OnContinueShown();
}

void UIContinue::OnClickContinue() {
    Platform::Utils::TaskExtensions::AwaitAsync(Continue());
}

Engine::Tasks::Future<> UIContinue::Continue() {
    if (!mIsReadyForClose) {
        return Engine::Tasks::Future<>::Completed();
    }
    PlayClick();
    // The countdown of this showing, even if the window is shown again meanwhile.
    const auto countdown = mTimerController;
    // Held so that the offer does not run out behind the video. Error and Cancel resume it; Reward
    // leaves it paused and closes the window.
    countdown->Pause();
    return AdFlow::WatchRewarded(AdMediator, Analytics, Source,
                                 {[this] { mIsContinuePurchased = true; },
                                  [this, countdown](RewardedStatuses status) {
                                      switch (status) {
                                          case RewardedStatuses::Reward:
                                              Window::Close();
                                              break;
                                          case RewardedStatuses::Error:
                                              Message->Show(AdFlow::VideoNotAvailable);
                                              countdown->Unpause();
                                              break;
                                          case RewardedStatuses::Cancel:
                                              countdown->Unpause();
                                              break;
                                      }
                                  }});
}

void UIContinue::OnClickClose() {
    Platform::Utils::TaskExtensions::AwaitAsync(Decline());
}

Engine::Tasks::Future<> UIContinue::Decline() {
    if (!mIsReadyForClose) {
        return Engine::Tasks::Future<>::Completed();
    }
    PlayClick();
    // Nothing on this path sets mIsContinuePurchased, so closing leads to the branch of
    // OnDisappeared that stops the level.
    return AdFlow::CloseAfterUntoldInterstitial(AdMediator, [this] { Window::Close(); });
}

void UIContinue::OnDisappeared() {
    // Moves are allowed again before the undo or the stop, whichever way the window was closed.
    Level->SetMoveAllowed(true);
    if (mIsContinuePurchased) {
        Analytics->OnContinueUsed();
        Level->BoosterUndo(true);
    } else {
        Analytics->OnContinueClosed();
        Level->StopAnimated();
    }
}

void UIContinue::PlayClick() {
    SoundsPlayer->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::ButtonClick));
}

}  // namespace Game::Menus
