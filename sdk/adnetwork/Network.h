#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/adnetwork/Settings.h"

// The local ad network: our stand-in for an ad SDK. It starts asynchronously, loads banners,
// interstitials and rewarded videos by ad unit, and shows them as overlays drawn above the
// game. Every notice to a listener arrives on the network's own worker thread, never inside
// the call that caused it.
namespace Sdk::AdNetwork {

struct AdRequest {
    std::vector<std::string> testDevices;
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

using AdCore::Format;

// What the network was asked to load; for tests and logs.
struct LoadRecord {
    Format format = Format::Banner;
    std::string adUnitId;
    AdRequest request;
};

struct Reward {
    std::string type;
    int amount = 0;
};

// Every notice an ad can give; each format uses its own part. Called on the network's thread.
struct Listener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const Reward& reward)> rewardEarned;
    std::function<void()> leavingApplication;
};

struct Core;
struct AdState;

// One ad object of the network. Set the listener before loading. Load and Show are main-thread
// calls; Destroy may come from any thread and silences the listener for good.
class Ad {
public:
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    void SetListener(Listener listener);
    void Load(const AdRequest& request);
    // Loaded and not yet closed; an ad stays loaded while it is on screen.
    bool IsLoaded() const;
    void Destroy();

protected:
    Ad(std::weak_ptr<Core> core, Format format, std::string adUnitId);
    std::weak_ptr<Core> mCore;
    std::shared_ptr<AdState> mState;
};

// A banner of the standard size, across the bottom of the screen. It shows while it is loaded
// and asked to be visible; Show and Hide may come from any thread and take effect in the frame
// loop.
class BannerView final : public Ad {
public:
    BannerView(std::weak_ptr<Core> core, std::string adUnitId);
    void Show();
    void Hide();
    // On screen now (main thread).
    bool IsOnScreen() const;
};

// A full-screen ad shown once. Showing an ad that is already on screen does nothing; showing
// one that is not loaded, or while the network's pacing holds interstitials back, answers
// failedToShow.
class InterstitialAd final : public Ad {
public:
    InterstitialAd(std::weak_ptr<Core> core, std::string adUnitId);
    void Show();
    // Loaded, and the pacing lets it show now. Main thread: the pacing runs on the frame clock.
    bool IsReady() const;
};

class RewardedAd final : public Ad {
public:
    RewardedAd(std::weak_ptr<Core> core, std::string adUnitId);
    void Show();
};

class Network {
public:
    explicit Network(Settings settings);
    // Stops the worker; notices not yet delivered are dropped. Main thread.
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Starts the network; onStarted comes on the network's thread after the start delay. The
    // session the pacing counts from begins here. Main thread.
    void Start(std::function<void()> onStarted);
    bool IsStarted() const;

    std::shared_ptr<BannerView> CreateBanner(std::string adUnitId);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);
    std::shared_ptr<RewardedAd> CreateRewarded(std::string adUnitId);

    // Remote configuration may change the pacing of the settings while the game runs. Safe
    // from any thread.
    void SetInterstitialPacing(InterstitialPacing pacing);
    InterstitialPacing GetInterstitialPacing() const;

    static constexpr std::size_t KeptLoads = 64;
    // The last KeptLoads loads asked for, oldest first.
    std::vector<LoadRecord> Loads() const;
    // True on the network's thread, while it delivers a notice.
    bool IsNetworkThread() const;

private:
    std::shared_ptr<Core> mCore;
};

}  // namespace Sdk::AdNetwork
