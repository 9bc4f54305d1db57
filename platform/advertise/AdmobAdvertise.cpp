/*
 * Keeps one banner, one interstitial and one rewarded video loaded from the ad network and turns
 * their notices into answers for whoever asked to show one. Initialize starts the network and then
 * loads the three kinds; each ad gets a listener whose notices set a can-show flag, complete the
 * waiting task and schedule the next load. The show functions test that flag and the ad, then hand
 * out a task, or an already completed Error. The mutex guards only the ad slots and the request,
 * and is released before an ad is called. Reloads go through Schedule, which drops work once this
 * object is gone.
 */
#include "platform/advertise/AdmobAdvertise.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tasks/Dispatcher.h"
#include "sequencer/Act.h"

namespace Platform::Advertise {

using Engine::Log;
using Engine::Tasks::Future;

// Only stores its arguments; no ad exists until the work scheduled by Initialize has run.
AdmobAdvertise::AdmobAdvertise(Configuration configuration,
                               std::shared_ptr<Sdk::AdNetwork::Network> network)
    : mConfiguration(std::move(configuration)), mNetwork(std::move(network)) {}

AdmobAdvertise::~AdmobAdvertise() {
    // The ads go first: destroying one waits for a notice in progress and silences the rest,
    // so no notice reaches this object once it is gone. The lock is not held meanwhile: a
    // notice in progress may take it.
    std::vector<std::shared_ptr<Sdk::AdNetwork::Ad>> ads(mRewardedOnScreen.begin(),
                                                         mRewardedOnScreen.end());
    {
        // Moving the slots out leaves them null, so a notice that runs during the destruction
        // below finds no banner to show or hide.
        std::lock_guard lock(mMutex);
        ads.push_back(std::move(mAdBanner));
        ads.push_back(std::move(mAdInterstitial));
        ads.push_back(std::move(mAdRewarded));
    }
    for (const auto& ad : ads) {
        if (ad != nullptr) {
            ad->Destroy();
        }
    }
}

void AdmobAdvertise::Initialize() {
    Log::Debug("[AdmobAdvertise.Initialization]");
    // The network outlives the advertiser, so its start notice may find it gone: it only
    // schedules, and the scheduled work checks.
    mNetwork->Start([this, alive = std::weak_ptr<int>(mLifetime)] {
        // Passes the captured weak pointer, because the shorter overload would read mLifetime from
        // an object that may no longer exist.
        Schedule(alive, [this] {
            {
                // The request must be in place before the three loads, as each of them copies it.
                std::lock_guard lock(mMutex);
                mRequest = CreateRequest();
            }
            LoadBanner();
            LoadReward();
            LoadInterstitial();
            // Set once the loads have been started, not once an ad has arrived; the can-show flags
            // tell that.
            mIsInitialized = true;
        });
    });
}

// Reads mLifetime, so it may be called only while this object exists. The ad listeners meet that,
// since the destructor silences them before the members go.
void AdmobAdvertise::Schedule(std::function<void()> work, float delay) {
    Schedule(mLifetime, std::move(work), delay);
}

// Posts the work to the dispatcher and runs it there as a sequence, after the delay if there is
// one. It reads no member, only the pointer it is given. The lifetime is tested twice: when the
// posted call runs, and again when the delay has passed, since the object can go in between.
void AdmobAdvertise::Schedule(std::weak_ptr<int> alive, std::function<void()> work, float delay) {
    Engine::Tasks::Dispatcher::Post(
        [alive = std::move(alive), work = std::move(work), delay]() mutable {
            if (alive.expired()) {
                return;
            }
            auto sequence = Frame::Act::Sequence();
            if (delay > 0.0f) {
                Frame::Act::Delay(sequence, delay);
            }
            Frame::Act::Action(sequence, [alive, work = std::move(work)] {
                if (!alive.expired()) {
                    work();
                }
            });
            Frame::Act::Run(sequence);
        });
}

// Debug wins over family targeting: with both set, the request names the test device and carries
// no child flag or extras.
Sdk::AdNetwork::AdRequest AdmobAdvertise::CreateRequest() const {
    Sdk::AdNetwork::AdRequest request;
    if (mConfiguration.IsDebug) {
        request.testDevices.push_back(mConfiguration.DebugDeviceId);
        return request;
    }
    if (mConfiguration.IsTargetedForFamilies) {
        request.childDirected = true;
        request.extras["tag_for_under_age_of_consent"] = "true";
        request.extras["max_ad_content_rating"] = "G";
    }
    return request;
}

// Returns a copy, so the lock is free again by the time the ad starts loading with it.
Sdk::AdNetwork::AdRequest AdmobAdvertise::Request() const {
    std::lock_guard lock(mMutex);
    return mRequest;
}

// ---- Banner -------------------------------------------------------------------------------------

void AdmobAdvertise::LoadBanner() {
    Log::Debug("[AdmobAdvertise.LoadBanner] [BANNER]");
    // Cleared before the swap, so a BannerShow that comes meanwhile only records the wish.
    mBannerCanShow = false;
    std::shared_ptr<Sdk::AdNetwork::BannerView> old;
    {
        std::lock_guard lock(mMutex);
        old = std::move(mAdBanner);
    }
    // Done outside the lock: Destroy waits for a notice in progress, and a loaded notice takes the
    // same lock in BannerShow or BannerHide, so holding it here could block both for good.
    if (old != nullptr) {
        old->Hide();
        old->Destroy();
    }
    auto banner = CreateBanner();
    {
        // Stored before Load, so that a loaded notice finds this banner in the slot when it calls
        // BannerShow or BannerHide.
        std::lock_guard lock(mMutex);
        mAdBanner = banner;
    }
    banner->Load(Request());
}

std::shared_ptr<Sdk::AdNetwork::BannerView> AdmobAdvertise::CreateBanner() {
    Log::Debug("[AdmobAdvertise.CreateBanner] [BANNER]");
    auto banner = mNetwork->CreateBanner(mConfiguration.AdUnitIdBanner);
    Sdk::AdNetwork::Listener listener;
    listener.loaded = [this] {
        Log::Debug("[AdmobAdvertise.CreateBanner] [BANNER] Banner loaded successfully!");
        mBannerCanShow = true;
        mBannerFailures.Forget();
        // Applies the last wish to the new banner. If BannerShow was called before anything had
        // loaded, mBannerIsShown is true, and this second call is the one that shows it.
        if (mBannerIsShown) {
            BannerShow();
        } else {
            BannerHide();
        }
    };
    listener.failedToLoad = [this](const std::string& message) {
        // A load is retried after every failure, so the log takes a message only when it is new; a
        // successful load forgets the earlier ones.
        if (mBannerFailures.IsNew(message)) {
            Log::Error("[AdmobAdvertise.CreateBanner] [BANNER] Failed to load banner: '" + message +
                       "'!");
        }
        mBannerCanShow = false;
        // Scheduled rather than called: LoadBanner destroys this very ad, and Destroy would wait
        // for the notice it is called from.
        Schedule([this] { LoadBanner(); }, mConfiguration.RetryDelay());
    };
    listener.leavingApplication = [] {
        Log::Debug("[AdmobAdvertise.CreateBanner] [BANNER] Leaving application!");
    };
    banner->SetListener(std::move(listener));
    return banner;
}

// Records the wish first, whether or not a banner is ready; the loaded notice acts on it later,
// also after a reload.
void AdmobAdvertise::BannerShow() {
    Log::Debug("[AdmobAdvertise.BannerShow] [BANNER] Try Show!");
    mBannerIsShown = true;
    std::shared_ptr<Sdk::AdNetwork::BannerView> banner;
    {
        std::lock_guard lock(mMutex);
        banner = mAdBanner;
    }
    if (banner != nullptr && mBannerCanShow) {
        Log::Debug("[AdmobAdvertise.BannerShow] [BANNER] Shown!");
        banner->Show();
    }
}

void AdmobAdvertise::BannerHide() {
    Log::Debug("[AdmobAdvertise.BannerHide] [BANNER] Try Hide!");
    mBannerIsShown = false;
    std::shared_ptr<Sdk::AdNetwork::BannerView> banner;
    {
        std::lock_guard lock(mMutex);
        banner = mAdBanner;
    }
    // Unlike showing, hiding does not ask whether the banner has loaded.
    if (banner != nullptr) {
        Log::Debug("[AdmobAdvertise.BannerHide] [BANNER] Hidden!");
        banner->Hide();
    }
}

// ---- Interstitial -------------------------------------------------------------------------------

void AdmobAdvertise::LoadInterstitial() {
    Log::Debug("[AdmobAdvertise.LoadInterstitial] [INTERSTITIAL]");
    mInterstitialCanShow = false;
    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> old;
    {
        std::lock_guard lock(mMutex);
        old = std::move(mAdInterstitial);
    }
    // Destroyed outside the lock, as with the banner.
    if (old != nullptr) {
        old->Destroy();
    }
    auto interstitial = CreateInterstitial();
    {
        std::lock_guard lock(mMutex);
        mAdInterstitial = interstitial;
    }
    interstitial->Load(Request());
}

std::shared_ptr<Sdk::AdNetwork::InterstitialAd> AdmobAdvertise::CreateInterstitial() {
    Log::Debug("[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL]");
    auto interstitial = mNetwork->CreateInterstitial(mConfiguration.AdUnitIdInterstitial);
    Sdk::AdNetwork::Listener listener;
    listener.loaded = [this] {
        Log::Debug(
            "[AdmobAdvertise.LoadInterstitial] [INTERSTITIAL] Intersitial loaded successfully!");
        mInterstitialCanShow = true;
        mInterstitialFailures.Forget();
    };
    listener.failedToLoad = [this](const std::string& message) {
        if (mInterstitialFailures.IsNew(message)) {
            Log::Error(
                "[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL] Failed to load interstitial: "
                "'" +
                message + "'!");
        }
        mInterstitialCanShow = false;
        // A failed load also ends a wait for the interstitial, so the requester gets an Error
        // instead of waiting through the retries.
        mTaskInterstitial.Notify(InterstitialStatuses::Error);
        Schedule([this] { LoadInterstitial(); }, mConfiguration.RetryDelay());
    };
    listener.opening = [] {
        Log::Debug("[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL] Intersitial opening!");
    };
    listener.closed = [this] {
        Log::Debug("[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL] Intersitial closed!");
        // Closing counts as success, since an interstitial has nothing to earn. The next one is
        // loaded without the retry delay, but still scheduled, because loading destroys this ad.
        mTaskInterstitial.Notify(InterstitialStatuses::Success);
        mInterstitialCanShow = false;
        Schedule([this] { LoadInterstitial(); });
    };
    // Without this a request whose interstitial could not be shown would wait until the next
    // load failure or close.
    listener.failedToShow = [this](const std::string& message) {
        Log::Error(
            "[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL] Failed to show interstitial: '" +
            message + "'!");
        mInterstitialCanShow = false;
        mTaskInterstitial.Notify(InterstitialStatuses::Error);
        Schedule([this] { LoadInterstitial(); }, mConfiguration.RetryDelay());
    };
    listener.leavingApplication = [] {
        Log::Debug("[AdmobAdvertise.CreateInterstitial] [INTERSTITIAL] Leaving application!");
    };
    interstitial->SetListener(std::move(listener));
    return interstitial;
}

// Gives the interstitial only if the slot is filled, the flag is set and the ad itself reports
// ready; otherwise null. The shared pointer keeps the tested ad alive for the caller even if a
// reload empties the slot.
std::shared_ptr<Sdk::AdNetwork::InterstitialAd> AdmobAdvertise::ReadyInterstitial() const {
    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> interstitial;
    {
        std::lock_guard lock(mMutex);
        interstitial = mAdInterstitial;
    }
    if (interstitial == nullptr || !mInterstitialCanShow || !interstitial->IsReady()) {
        return nullptr;
    }
    return interstitial;
}

bool AdmobAdvertise::InterstitialCanShow() const {
    return ReadyInterstitial() != nullptr;
}

Future<InterstitialStatuses> AdmobAdvertise::InterstitialShow() {
    if (const auto interstitial = ReadyInterstitial()) {
        // Taken before Show, so a close or failure notice that comes during the call already has a
        // task to complete.
        auto task = mTaskInterstitial.GetTask();
        interstitial->Show();
        Log::Debug("[AdmobAdvertise.InterstitialShow] [INTERSTITIAL] Show!");
        return task;
    }
    Log::Debug("[AdmobAdvertise.InterstitialShow] [INTERSTITIAL] Error!");
    return Future<InterstitialStatuses>::FromValue(InterstitialStatuses::Error);
}

// ---- Rewarded video -----------------------------------------------------------------------------

void AdmobAdvertise::LoadReward() {
    Log::Debug("[AdmobAdvertise.LoadReward] [REWARD]");
    mRewardedCanShow = false;
    auto rewarded = CreateRewarded();
    std::shared_ptr<Sdk::AdNetwork::RewardedAd> old;
    {
        std::lock_guard lock(mMutex);
        // The old video is not destroyed here as the other kinds are, because a reward schedules
        // this load while that video may still be playing and has yet to report its close.
        old = std::exchange(mAdRewarded, rewarded);
    }
    // A video still on screen keeps its notices coming; any other old one simply goes.
    if (old != nullptr) {
        mRewardedOnScreen.push_back(std::move(old));
    }
    // Sweeps the whole list, so videos kept by earlier loads leave too once they no longer report
    // loaded. In this code only this function and the destructor touch the list, without the lock.
    std::erase_if(mRewardedOnScreen, [](const auto& ad) { return !ad->IsLoaded(); });
    rewarded->Load(Request());
}

std::shared_ptr<Sdk::AdNetwork::RewardedAd> AdmobAdvertise::CreateRewarded() {
    Log::Debug("[AdmobAdvertise.CreateRewarded] [REWARD]");
    auto rewarded = mNetwork->CreateRewarded(mConfiguration.AdUnitIdRewarded);
    Sdk::AdNetwork::Listener listener;
    listener.loaded = [this] {
        Log::Debug("[AdmobAdvertise.CreateRewarded] [REWARD] Rewarded loaded successfully!");
        mRewardedCanShow = true;
        mRewardedFailures.Forget();
    };
    listener.failedToLoad = [this](const std::string& message) {
        if (mRewardedFailures.IsNew(message)) {
            Log::Error("[AdmobAdvertise.CreateRewarded] [REWARD] Failed to load rewarded: '" +
                       message + "'!");
        }
        mRewardedCanShow = false;
        // As with the interstitial, a failed load answers a waiting requester with Error before
        // the retry is scheduled.
        mTaskRewarded.Notify(RewardedStatuses::Error);
        Schedule([this] { LoadReward(); }, mConfiguration.RetryDelay());
    };
    listener.failedToShow = [this](const std::string& message) {
        Log::Error("[AdmobAdvertise.CreateRewarded] [REWARD] Failed to show rewarded: '" + message +
                   "'!");
        mRewardedCanShow = false;
        mTaskRewarded.Notify(RewardedStatuses::Error);
        Schedule([this] { LoadReward(); }, mConfiguration.RetryDelay());
    };
    listener.rewardEarned = [this](const Sdk::AdNetwork::Reward&) {
        Log::Debug("[AdmobAdvertise.CreateRewarded] [REWARD] User earned reward!");
        // The requester hears of the reward at once, without waiting for the video to close.
        mTaskRewarded.Notify(RewardedStatuses::Reward);
        mRewardedCanShow = false;
        Schedule([this] { LoadReward(); });
    };
    listener.closed = [this] {
        Log::Debug("[AdmobAdvertise.CreateRewarded] [REWARD] User cancelled ad!");
        mTaskRewarded.Notify(RewardedStatuses::Cancel);
        mRewardedCanShow = false;
        Schedule([this] { LoadReward(); });
    };
    listener.opening = [] {
        Log::Debug("[AdmobAdvertise.CreateRewarded] [REWARD] Rewarded opening!");
    };
    rewarded->SetListener(std::move(listener));
    return rewarded;
}

Future<RewardedStatuses> AdmobAdvertise::RewardedShow() {
    std::shared_ptr<Sdk::AdNetwork::RewardedAd> rewarded;
    {
        std::lock_guard lock(mMutex);
        rewarded = mAdRewarded;
    }
    // The flag follows the notices while IsLoaded asks the ad, and both must agree. After a reward
    // the flag is false, so another request gets an Error until the next video has loaded.
    if (rewarded != nullptr && rewarded->IsLoaded() && mRewardedCanShow) {
        auto task = mTaskRewarded.GetTask();
        rewarded->Show();
        Log::Debug("[AdmobAdvertise.RewardedShow] [REWARD] Show!");
        return task;
    }
    Log::Debug("[AdmobAdvertise.RewardedShow] [REWARD] Error!");
    return Future<RewardedStatuses>::FromValue(RewardedStatuses::Error);
}

}  // namespace Platform::Advertise
