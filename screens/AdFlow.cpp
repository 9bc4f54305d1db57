/*
 * Coroutines that suspend while an ad plays and then run the caller's callbacks according to the
 * outcome. Their parameters are taken by value, so the shared pointers and callbacks live in the
 * coroutine and outlast the caller's scope during the wait. Each one ends with its last callback,
 * whatever status the ad returns.
 */
#include "screens/AdFlow.h"

#include <utility>

#include "framework/Message.h"
#include "platform/advertise/AdMediator.h"

namespace Game::Menus::AdFlow {
namespace {

using Platform::Advertise::InterstitialStatuses;
using Statuses = Services::AnalyticsIntegration::RewardStatuses;

}  // namespace

Engine::Tasks::Future<> CloseAfterInterstitial(
    std::shared_ptr<Services::AdMediator> ads,
    std::shared_ptr<Services::AnalyticsIntegration> analytics, std::string placement,
    std::function<void()> close) {
    if (ads->InterstitialCanShow() && ads->IsInterstitialEnabled->Value()) {
        analytics->OnInterstitialWatch(placement);
        const InterstitialStatuses status = co_await ads->InterstitialShow();
        // Only the watched event depends on success; close below runs for the other statuses too,
        // and must not be empty because it is called unchecked.
        if (status == InterstitialStatuses::Success) {
            analytics->OnInterstitialWatched(placement);
        }
    }
    close();
}

Engine::Tasks::Future<> CloseAfterUntoldInterstitial(std::shared_ptr<Services::AdMediator> ads,
                                                     std::function<void()> close) {
    // Unlike CloseAfterInterstitial, this does not read IsInterstitialEnabled itself, and it drops
    // the returned status.
    if (ads->InterstitialCanShow()) {
        co_await ads->InterstitialShow();
    }
    close();
}

Engine::Tasks::Future<> WatchRewarded(std::shared_ptr<Services::AdMediator> ads,
                                      std::shared_ptr<Services::AnalyticsIntegration> analytics,
                                      std::string placement, RewardedSteps steps) {
    analytics->OnRewardedWatch(placement);
    const RewardedStatuses status = co_await ads->RewardedShow();
    if (status == RewardedStatuses::Reward) {
        if (steps.earned) {
            steps.earned();
        }
        analytics->OnRewardedWatched(placement);
    }
    if (steps.over) {
        steps.over(status);
    }
}

Engine::Tasks::Future<> WatchForBooster(std::shared_ptr<Services::AdMediator> ads,
                                        std::shared_ptr<Frame::Message> message,
                                        std::function<void(Statuses)> report,
                                        std::function<void(RewardedStatuses)> over) {
    // Unlike the steps of WatchRewarded, report and over are called without a check, so both must
    // be set.
    report(Statuses::AdShow);
    const RewardedStatuses status = co_await ads->RewardedShow();
    switch (status) {
        case RewardedStatuses::Reward:
            break;
        case RewardedStatuses::Cancel:
            report(Statuses::AdCancel);
            break;
        case RewardedStatuses::Error:
            report(Statuses::AdError);
            message->Show(BoosterVideoNotAvailable);
            break;
    }
    over(status);
}

}  // namespace Game::Menus::AdFlow
