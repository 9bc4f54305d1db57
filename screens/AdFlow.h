#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Future.h"
#include "platform/advertise/AdStatuses.h"
#include "platform/analytics/AnalyticsIntegration.h"

namespace Frame {
class Message;
}
namespace Game::Services {
class AdMediator;
}

// The ad steps the screens share: the interstitial in front of a window's close and the rewarded
// videos with their analytics. Each step runs the window's own reactions inside it, at the drain
// where the ad's outcome arrives, so that a window waits for an ad exactly as long as the ad
// lasts. Main thread.
namespace Game::Menus::AdFlow {

using Platform::Advertise::RewardedStatuses;

// What the popups say when no video can be played.
inline constexpr const char* VideoNotAvailable =
    "Video advertisement is not available. Please, check your internet connection or try again "
    "later.";
// What the game screen's booster buttons say when no video can be played.
inline constexpr const char* BoosterVideoNotAvailable =
    "Sorry, but video AD is not available now. Please, check your internet connection or try "
    "again later...";

// A window's close with an interstitial in front: when one is loaded and the remote switch
// allows it, it is shown between "interstitial watch" and, once seen, "interstitial watched",
// named by the window's placement. `close` runs after it, or at once without one.
Engine::Tasks::Future<> CloseAfterInterstitial(
    std::shared_ptr<Services::AdMediator> ads,
    std::shared_ptr<Services::AnalyticsIntegration> analytics, std::string placement,
    std::function<void()> close);

// The continue offer's decline: an interstitial whenever one is loaded (the mediator asks the
// remote switch), with no events and whatever its outcome; then `close`.
Engine::Tasks::Future<> CloseAfterUntoldInterstitial(std::shared_ptr<Services::AdMediator> ads,
                                                     std::function<void()> close);

// What a window does with a rewarded video's outcome.
struct RewardedSteps {
    // After a video that earned its reward, before "rewarded watched"; may be empty.
    std::function<void()> earned;
    // Last, with the outcome, whatever it was; may be empty.
    std::function<void(RewardedStatuses)> over;
};

// A rewarded video for a window's placement, between "rewarded watch" and, when it earned its
// reward, "rewarded watched".
Engine::Tasks::Future<> WatchRewarded(std::shared_ptr<Services::AdMediator> ads,
                                      std::shared_ptr<Services::AnalyticsIntegration> analytics,
                                      std::string placement, RewardedSteps steps);

// A booster's rewarded video on the game screen, told through `report`: AdShow before it,
// AdCancel after a cancelled one, AdError and the message after one that could not play. The
// reward's own report is the caller's, in `over` (it depends on the level taking the booster).
Engine::Tasks::Future<> WatchForBooster(
    std::shared_ptr<Services::AdMediator> ads, std::shared_ptr<Frame::Message> message,
    std::function<void(Services::AnalyticsIntegration::RewardStatuses)> report,
    std::function<void(RewardedStatuses)> over);

}  // namespace Game::Menus::AdFlow
