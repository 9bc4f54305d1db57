#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/tasks/TaskNotifier.h"
#include "platform/advertise/IAdvertise.h"
#include "platform/advertise/detail/LoadFailureLog.h"
#include "sdk/adnetwork/Network.h"

namespace Platform::Advertise {

// The advertiser over the ad network: keeps one banner, one interstitial and one rewarded video
// loaded, reloads each after it was shown or failed (retrying failed loads after RetryDelay),
// and turns the network's notices into the outcomes of IAdvertise. The notices come on the
// network's thread: they only set flags, complete futures and schedule work into the frame
// loop through the action sequencer.
class AdmobAdvertise final : public IAdvertise {
public:
    class Configuration {
    public:
        std::string AdUnitIdBanner;
        std::string AdUnitIdInterstitial;
        std::string AdUnitIdRewarded;
        float RetryDelay() const { return 5.0f; }
        // Recorded only: the banner always sits at the bottom.
        void SetBannerPosition(BannerPosition position) { mBannerPosition = position; }
        bool IsTargetedForFamilies = false;
        bool IsDebug = false;
        std::string DebugDeviceId;

    private:
        BannerPosition mBannerPosition = BannerPosition::Bottom;
    };

    // The network is the SDK the advertiser runs on; it must outlive the advertiser.
    AdmobAdvertise(Configuration configuration, std::shared_ptr<Sdk::AdNetwork::Network> network);
    ~AdmobAdvertise() override;
    AdmobAdvertise(const AdmobAdvertise&) = delete;
    AdmobAdvertise& operator=(const AdmobAdvertise&) = delete;

    void Initialize() override;
    bool RewardedCanShow() const override { return mRewardedCanShow; }
    Engine::Tasks::Future<RewardedStatuses> RewardedShow() override;
    // Loaded, not yet used, and the network's pacing lets it show now.
    bool InterstitialCanShow() const override;
    Engine::Tasks::Future<InterstitialStatuses> InterstitialShow() override;
    void BannerShow() override;
    bool BannerIsShown() const override { return mBannerIsShown; }
    void BannerHide() override;

    bool BannerCanShow() const { return mBannerCanShow; }
    bool IsInitialized() const { return mIsInitialized; }

private:
    Sdk::AdNetwork::AdRequest CreateRequest() const;
    void LoadBanner();
    std::shared_ptr<Sdk::AdNetwork::BannerView> CreateBanner();
    void LoadInterstitial();
    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> CreateInterstitial();
    // The interstitial when it is loaded, unused and not held back by the pacing; else none.
    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> ReadyInterstitial() const;
    void LoadReward();
    std::shared_ptr<Sdk::AdNetwork::RewardedAd> CreateRewarded();
    // Runs work in the frame loop, after `delay` seconds of frame time, as a sequence of the
    // action sequencer; safe from the network's thread.
    void Schedule(std::function<void()> work, float delay = 0.0f);
    static void Schedule(std::weak_ptr<int> alive, std::function<void()> work, float delay = 0.0f);
    Sdk::AdNetwork::AdRequest Request() const;

    Configuration mConfiguration;
    std::shared_ptr<Sdk::AdNetwork::Network> mNetwork;

    // Guards the request and the ad objects, which the network's thread reads.
    mutable std::mutex mMutex;
    Sdk::AdNetwork::AdRequest mRequest;
    std::shared_ptr<Sdk::AdNetwork::BannerView> mAdBanner;
    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> mAdInterstitial;
    std::shared_ptr<Sdk::AdNetwork::RewardedAd> mAdRewarded;
    // Replaced videos still on screen: their close notices are still to come. Main thread.
    std::vector<std::shared_ptr<Sdk::AdNetwork::RewardedAd>> mRewardedOnScreen;

    Frame::Tasks::TaskNotifier<InterstitialStatuses> mTaskInterstitial;
    Frame::Tasks::TaskNotifier<RewardedStatuses> mTaskRewarded;

    LoadFailureLog mBannerFailures;
    LoadFailureLog mInterstitialFailures;
    LoadFailureLog mRewardedFailures;

    std::atomic<bool> mRewardedCanShow = false;
    std::atomic<bool> mInterstitialCanShow = false;
    std::atomic<bool> mBannerCanShow = false;
    std::atomic<bool> mBannerIsShown = false;
    std::atomic<bool> mIsInitialized = false;

    // Work scheduled into the frame loop checks that the advertiser is still there.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

}  // namespace Platform::Advertise
