/*
 * Makes each of an SDK's two full-screen overlays when its kind is first asked for, keeps it for
 * later ads, and hands it the matching viewer on each showing.
 */
#include "sdk/adcore/FullScreenOverlays.h"

#include <utility>

#include "engine/core/MainThread.h"

namespace Sdk::AdCore {
namespace {

std::optional<Overlay::Viewer> ActingViewer(bool acts, Overlay::Viewer viewer) {
    return acts ? std::optional(viewer) : std::nullopt;
}

}  // namespace

FullScreenOverlays::FullScreenOverlays(std::string source, bool viewersAct,
                                       Overlay::Viewer interstitialViewer,
                                       Overlay::Viewer rewardedViewer)
    : mSource(std::move(source)),
      mInterstitialViewer(ActingViewer(viewersAct, interstitialViewer)),
      mRewardedViewer(ActingViewer(viewersAct, rewardedViewer)) {}

Overlay::FullScreenAd& FullScreenOverlays::Get(Kind kind) {
    Engine::MainThread::Expect();
    // A reference to the member pointer itself, so that the overlay made below is remembered for
    // its kind. A copy would lead to a new overlay on each call.
    auto*& overlay = kind == Kind::Interstitial ? mInterstitial : mRewarded;
    if (overlay == nullptr) {
        overlay = Overlay::FullScreenAd::Create(kind, mSource);
    }
    return *overlay;
}

void FullScreenOverlays::Show(Kind kind, Overlay::FullScreenListener listener) {
    Get(kind).Show(std::move(listener),
                   kind == Kind::Interstitial ? mInterstitialViewer : mRewardedViewer);
}

}  // namespace Sdk::AdCore
