#pragma once

#include <optional>
#include <string>

#include "sdk/overlay/FullScreenAd.h"
#include "sdk/overlay/Viewer.h"

namespace Sdk::AdCore {

// The two full-screen overlays of one SDK, an interstitial and a rewarded video, each made on
// first use and shown again for every ad of its kind; with viewers, they act on it instead of a
// player (headless runs and the bot). Main thread only.
class FullScreenOverlays {
public:
    using Kind = Overlay::FullScreenAd::Kind;

    // `source` names the SDK on the overlays. The viewers act only when `viewersAct` is set.
    FullScreenOverlays(std::string source, bool viewersAct, Overlay::Viewer interstitialViewer,
                       Overlay::Viewer rewardedViewer);
    FullScreenOverlays(const FullScreenOverlays&) = delete;
    FullScreenOverlays& operator=(const FullScreenOverlays&) = delete;

    Overlay::FullScreenAd& Get(Kind kind);
    // Shows the overlay of the kind, with its viewer when viewers act.
    void Show(Kind kind, Overlay::FullScreenListener listener);

private:
    const std::string mSource;
    const std::optional<Overlay::Viewer> mInterstitialViewer;
    const std::optional<Overlay::Viewer> mRewardedViewer;
    Overlay::FullScreenAd* mInterstitial = nullptr;
    Overlay::FullScreenAd* mRewarded = nullptr;
};

}  // namespace Sdk::AdCore
