#pragma once

#include <memory>
#include <string>

#include "sdk/mediation/Settings.h"

// The local mediation SDK: our second, smaller ad SDK stand-in. It loads banners and
// interstitials when asked and keeps a rewarded video loaded by itself once started, with
// demand-only instances beside the ordinary ones; it shows them as the same overlays as the ad
// network. Every notice to a listener arrives on the SDK's own worker thread.
namespace Sdk::Mediation {

struct Error {
    int code = 0;
    std::string description;
};

struct Placement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class BannerPlace { Top, Bottom };

// The SDK's notices; a listener overrides those it wants. Called on the SDK's thread, one at a
// time; a listener must not add or remove listeners from inside a notice.
class IListener {
public:
    virtual ~IListener() = default;

    virtual void OnBannerLoaded() {}
    virtual void OnBannerLoadFailed(const Error&) {}
    virtual void OnBannerClicked() {}
    virtual void OnBannerScreenPresented() {}
    virtual void OnBannerScreenDismissed() {}
    virtual void OnBannerLeftApplication() {}

    virtual void OnInterstitialReady() {}
    virtual void OnInterstitialLoadFailed(const Error&) {}
    virtual void OnInterstitialOpened() {}
    virtual void OnInterstitialShowSucceeded() {}
    virtual void OnInterstitialShowFailed(const Error&) {}
    virtual void OnInterstitialClicked() {}
    virtual void OnInterstitialClosed() {}
    virtual void OnInterstitialRewarded() {}
    virtual void OnDemandOnlyInterstitialReady(const std::string&) {}
    virtual void OnDemandOnlyInterstitialLoadFailed(const std::string&, const Error&) {}
    virtual void OnDemandOnlyInterstitialOpened(const std::string&) {}
    virtual void OnDemandOnlyInterstitialShowSucceeded(const std::string&) {}
    virtual void OnDemandOnlyInterstitialShowFailed(const std::string&, const Error&) {}
    virtual void OnDemandOnlyInterstitialClicked(const std::string&) {}
    virtual void OnDemandOnlyInterstitialClosed(const std::string&) {}
    virtual void OnDemandOnlyInterstitialRewarded(const std::string&) {}

    virtual void OnRewardedAvailabilityChanged(bool) {}
    virtual void OnRewardedOpened() {}
    virtual void OnRewardedStarted() {}
    virtual void OnRewardedEnded() {}
    virtual void OnRewardedClicked(const Placement&) {}
    virtual void OnRewardedRewarded(const Placement&) {}
    virtual void OnRewardedClosed() {}
    virtual void OnRewardedShowFailed(const Error&) {}
    virtual void OnDemandOnlyRewardedLoaded(const std::string&) {}
    virtual void OnDemandOnlyRewardedLoadFailed(const std::string&, const Error&) {}
    virtual void OnDemandOnlyRewardedOpened(const std::string&) {}
    virtual void OnDemandOnlyRewardedClicked(const std::string&) {}
    virtual void OnDemandOnlyRewardedRewarded(const std::string&) {}
    virtual void OnDemandOnlyRewardedClosed(const std::string&) {}
    virtual void OnDemandOnlyRewardedShowFailed(const std::string&, const Error&) {}
};

struct Core;

// Main-thread calls, except the queries, which any thread may make.
class Mediation {
public:
    static constexpr int NoFillCode = 509;
    static constexpr int NotReadyCode = 520;

    explicit Mediation(Settings settings);
    // Stops the worker; notices not yet delivered are dropped.
    ~Mediation();
    Mediation(const Mediation&) = delete;
    Mediation& operator=(const Mediation&) = delete;

    // Listeners stay with the SDK until removed; removing waits for a notice in progress.
    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);

    // Begins keeping a rewarded video loaded.
    void Start();

    void LoadBanner(BannerPlace place);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerOnScreen() const;

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement = "DefaultInterstitial");
    void LoadDemandOnlyInterstitial(const std::string& instanceId);
    bool IsDemandOnlyInterstitialReady(const std::string& instanceId) const;
    void ShowDemandOnlyInterstitial(const std::string& instanceId);

    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo");
    void LoadDemandOnlyRewardedVideo(const std::string& instanceId);
    bool IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const;
    void ShowDemandOnlyRewardedVideo(const std::string& instanceId);

    // True on the SDK's thread while it delivers a notice.
    bool IsMediationThread() const;

private:
    std::shared_ptr<Core> mCore;
};

}  // namespace Sdk::Mediation
