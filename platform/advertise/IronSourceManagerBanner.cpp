/*
 * Forwards banner commands to the mediation SDK and logs the notices that come back. Init stores
 * the place and click handler, Load uses the place, and Start and OnDestroy bracket the time in
 * which notices arrive. Only a click leads to further work; a failed load is logged and not
 * repeated here.
 */
#include "platform/advertise/IronSourceManagerBanner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/Dispatcher.h"

namespace Platform::Advertise {

using Engine::Log;

// Call this before Load, which reads the place, and before Start, since click notices read the
// handler on the SDK's thread without a lock.
void IronSourceManagerBanner::Init(BannerPosition bannerPosition, std::function<void()> onClick) {
    mBannerPosition = bannerPosition;
    mOnClick = std::move(onClick);
}

void IronSourceManagerBanner::Load() {
    Log::Debug("[IronSourceManagerBanner] Load");
    // Everything except Top goes to the bottom, including None, the value held before Init.
    mMediation->LoadBanner(mBannerPosition == BannerPosition::Top
                               ? Sdk::Mediation::BannerPlace::Top
                               : Sdk::Mediation::BannerPlace::Bottom);
}

void IronSourceManagerBanner::Show() {
    Log::Debug("[IronSourceManagerBanner] Show");
    mMediation->DisplayBanner();
}

void IronSourceManagerBanner::Hide() {
    Log::Debug("[IronSourceManagerBanner] Hide");
    mMediation->HideBanner();
}

void IronSourceManagerBanner::Start() {
    mMediation->AddListener(this);
    mListening = true;
}

void IronSourceManagerBanner::OnDestroy() {
    if (mListening) {
        mMediation->RemoveListener(this);
        mListening = false;
    }
    // Done even if Start never ran, because Load does not depend on it.
    mMediation->DestroyBanner();
}

void IronSourceManagerBanner::OnBannerLoaded() {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdLoadedEvent");
}

void IronSourceManagerBanner::OnBannerLoadFailed(const Sdk::Mediation::Error& error) {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdLoadFailedEvent, code: " +
               std::to_string(error.code) + ", description: " + error.description);
}

void IronSourceManagerBanner::OnBannerClicked() {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdClickedEvent");
    // The notice comes on the SDK's thread; the game's handler runs in the frame loop.
    if (mOnClick) {
        // The handler is copied into the posted work, so the call does not reach back into this
        // component, which may be gone by then.
        Engine::Tasks::Dispatcher::Post([onClick = mOnClick] { onClick(); });
    }
}

void IronSourceManagerBanner::OnBannerScreenPresented() {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdScreenPresentedEvent");
}

void IronSourceManagerBanner::OnBannerScreenDismissed() {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdScreenDismissedEvent");
}

void IronSourceManagerBanner::OnBannerLeftApplication() {
    Log::Debug("[IronSourceManagerBanner] I got BannerAdLeftApplicationEvent");
}

}  // namespace Platform::Advertise
