/*
 * Routes the game's ad requests to the one advertiser and applies the two enable parameters on the
 * way. Initialize starts the advertiser first and then binds the banner parameter, whose changes
 * lead to BannerShow or BannerHide. The full-screen shows either pass on the advertiser's future
 * or return one that already holds Error.
 */
#include "platform/advertise/AdMediator.h"

#include "engine/core/Log.h"
#include "framework/signals/BindingExtensions.h"

namespace Game::Services {

using Platform::Advertise::InterstitialStatuses;
using Platform::Advertise::RewardedStatuses;

void AdMediator::Initialize() {
    if (AdvertiseService != nullptr) {
        AdvertiseService->Initialize();
    }
    mBindings.Add(Frame::Signals::Bind(IsBannerEnabled, [this](const bool& enabled) {
        if (enabled) {
            Engine::Log::Debug("[BANNER] [AdMediator] Show");
            BannerShow();
        } else {
            Engine::Log::Debug("[BANNER] [AdMediator] Hide");
            BannerHide();
        }
    }));
}

void AdMediator::BannerShow() {
    // The parameter is tested again because this method is public and can be called while banners
    // are disabled.
    if (IsBannerEnabled->Value() && !AdvertiseService->BannerIsShown()) {
        AdvertiseService->BannerShow();
    }
}

void AdMediator::BannerHide() {
    AdvertiseService->BannerHide();
}

Engine::Tasks::Future<InterstitialStatuses> AdMediator::InterstitialShow() {
    if (AdvertiseService->InterstitialCanShow() && IsInterstitialEnabled->Value()) {
        return AdvertiseService->InterstitialShow();
    }
    return Engine::Tasks::Future<InterstitialStatuses>::FromValue(InterstitialStatuses::Error);
}

Engine::Tasks::Future<RewardedStatuses> AdMediator::RewardedShow() {
    if (AdvertiseService->RewardedCanShow()) {
        return AdvertiseService->RewardedShow();
    }
    return Engine::Tasks::Future<RewardedStatuses>::FromValue(RewardedStatuses::Error);
}

}  // namespace Game::Services
