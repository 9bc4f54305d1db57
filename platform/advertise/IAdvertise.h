#pragma once

#include "engine/tasks/Future.h"
#include "platform/advertise/AdStatuses.h"

namespace Platform::Advertise {

// An advertiser: keeps ads of the three formats loaded and reports each shown ad's outcome as a
// future that completes once; the awaiting code continues on the main thread. Main-thread calls.
class IAdvertise {
public:
    virtual ~IAdvertise() = default;

    virtual void Initialize() = 0;
    virtual bool RewardedCanShow() const = 0;
    // Completes at once with Error when nothing can be shown.
    virtual Engine::Tasks::Future<RewardedStatuses> RewardedShow() = 0;
    virtual bool InterstitialCanShow() const = 0;
    // Success once the interstitial has been closed; at once Error when nothing can be shown.
    virtual Engine::Tasks::Future<InterstitialStatuses> InterstitialShow() = 0;
    // Visible now, or as soon as a banner has loaded.
    virtual void BannerShow() = 0;
    // The banner has been asked to be visible.
    virtual bool BannerIsShown() const = 0;
    virtual void BannerHide() = 0;
};

}  // namespace Platform::Advertise
