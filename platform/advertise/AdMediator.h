#pragma once

#include <memory>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/Parameter.h"
#include "platform/advertise/IAdvertise.h"

namespace Game::Services {

// The game's ad policy in front of one advertiser: the banner follows "IsBannerEnabled",
// interstitials need "IsInterstitialEnabled", rewarded videos only need to be loaded. An ad that
// cannot be shown is an already completed Error, so no caller ever waits on an advertiser that
// is not ready. Main thread.
class AdMediator {
public:
    static constexpr Frame::TypeName<AdMediator> ShortName{"AdMediator"};

    std::shared_ptr<Platform::Advertise::IAdvertise> AdvertiseService;
    std::shared_ptr<Frame::Signals::Parameter<bool>> IsBannerEnabled;
    std::shared_ptr<Frame::Signals::Parameter<bool>> IsInterstitialEnabled;

    bool RewardedCanShow() const { return AdvertiseService->RewardedCanShow(); }
    bool InterstitialCanShow() const { return AdvertiseService->InterstitialCanShow(); }

    void Initialize();
    void BannerShow();
    void BannerHide();
    Engine::Tasks::Future<Platform::Advertise::InterstitialStatuses> InterstitialShow();
    Engine::Tasks::Future<Platform::Advertise::RewardedStatuses> RewardedShow();

private:
    Frame::Signals::Bindings mBindings;
};

}  // namespace Game::Services
