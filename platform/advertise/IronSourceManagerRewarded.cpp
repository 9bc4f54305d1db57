/*
 * Plays rewarded videos through the shared mediation object and turns its notices into reward
 * lists for whoever awaits Show. Reward, close and show-failure notices go through Collect into
 * mRewards, guarded by mRewardsMutex; Deliver, called each frame and when the application comes
 * back, empties that list into the notifier. Start has to run first, since it registers the
 * component as listener. Demand-only notices are logged and complete no future.
 */
#include "platform/advertise/IronSourceManagerRewarded.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Platform::Advertise {

using Engine::Log;
namespace {

constexpr const char* Tag = "[IronSourceManagerRewarded] ";

// Starts with a comma because it is appended to a finished phrase: code 5 with description
// "timeout" gives ", code: 5, description: timeout".
std::string ErrorParts(const Sdk::Mediation::Error& error) {
    return ", code: " + std::to_string(error.code) + ", description: " + error.description;
}

}  // namespace

bool IronSourceManagerRewarded::CanShow() const {
    return mMediation->IsRewardedVideoAvailable();
}

// Asks for availability again instead of relying on an earlier CanShow, as the answer may have
// changed since.
Engine::Tasks::Future<std::vector<RewardInfo>> IronSourceManagerRewarded::Show() {
    if (mMediation->IsRewardedVideoAvailable()) {
        // Taken before the video starts, so that the outcome finds this future already waiting.
        auto task = mNotifier.GetTask();
        mMediation->ShowRewardedVideo();
        return task;
    }
    Log::Debug(std::string(Tag) + "Rewarded video is not available");
    // An already completed future with a single Error entry, the same list a failed show produces,
    // so callers need only one way of handling both.
    return Engine::Tasks::Future<std::vector<RewardInfo>>::FromValue(
        {RewardInfo(RewardInfoType::Error)});
}

// Takes no future, but the notices of this video are still collected, and Deliver gives them to
// whichever futures are waiting by then.
void IronSourceManagerRewarded::ShowRewardedVideoButtonClicked() {
    if (mMediation->IsRewardedVideoAvailable()) {
        mMediation->ShowRewardedVideo();
    } else {
        Log::Debug(std::string(Tag) + "Rewarded video is not available");
    }
}

void IronSourceManagerRewarded::ShowDemandOnlyRewardedVideo() {
    if (mMediation->IsDemandOnlyRewardedVideoAvailable(REWARDED_INSTANCE_ID)) {
        mMediation->ShowDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
    } else {
        Log::Debug(std::string(Tag) + "Demand-only rewarded video " + REWARDED_INSTANCE_ID +
                   " is not available");
    }
}

void IronSourceManagerRewarded::Start() {
    // Registers a bare pointer, so it has to be removed again before the component goes away.
    mMediation->AddListener(this);
    mListening = true;
}

void IronSourceManagerRewarded::OnDestroy() {
    // Without a preceding Start there is nothing to remove; clearing the flag makes a repeated
    // call do nothing.
    if (mListening) {
        mMediation->RemoveListener(this);
        mListening = false;
    }
}

void IronSourceManagerRewarded::Update() {
    // Holds back a reward that has no close or error beside it yet.
    Deliver(true);
}

void IronSourceManagerRewarded::OnApplicationFocus(bool focused) {
    if (focused) {
        Deliver(false);
    }
}

void IronSourceManagerRewarded::OnApplicationPause(bool paused) {
    // The flag runs opposite to the focus one: false means the application resumes. If both
    // handlers fire on one return, the second finds the list empty and does nothing, unless a new
    // notice came in between.
    if (!paused) {
        Deliver(false);
    }
}

// With mRewards at [Reward], a call with true leaves the list alone; after Closed is added, the
// next one hands over [Reward, Closed]. A call with false hands over [Reward] straight away.
void IronSourceManagerRewarded::Deliver(bool onlyWhenOver) {
    std::vector<RewardInfo> rewards;
    {
        std::lock_guard lock(mRewardsMutex);
        // Every type other than Reward ends the wait, so Closed and Error count alike. A new entry
        // type would count as an end too.
        const bool over = std::any_of(mRewards.begin(), mRewards.end(), [](const RewardInfo& r) {
            return r.Type != RewardInfoType::Reward;
        });
        // The empty check matters for calls with false, which would otherwise complete the futures
        // with an empty list.
        if (mRewards.empty() || (onlyWhenOver && !over)) {
            return;
        }
        // Leaves mRewards empty, so each entry is delivered once, and lets the lock go before the
        // futures complete.
        rewards.swap(mRewards);
    }
    // Runs after the lock is released: mRewardsMutex is not recursive, so code resumed here that
    // led back to Collect or Deliver on this thread would otherwise block on it.
    mNotifier.Notify(rewards);
}

// Only stores the entry; the futures are completed from Deliver, not on the thread that brought
// the notice.
void IronSourceManagerRewarded::Collect(RewardInfo info) {
    std::lock_guard lock(mRewardsMutex);
    mRewards.push_back(std::move(info));
}

// ---- Notices, on the SDK's thread ---------------------------------------------------------------

void IronSourceManagerRewarded::OnRewardedAvailabilityChanged(bool available) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAvailabilityChangedEvent, value = " +
               (available ? "true" : "false"));
}

void IronSourceManagerRewarded::OnRewardedOpened() {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdOpenedEvent");
}

void IronSourceManagerRewarded::OnRewardedStarted() {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdStartedEvent");
}

void IronSourceManagerRewarded::OnRewardedEnded() {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdEndedEvent");
}

void IronSourceManagerRewarded::OnRewardedClicked(const Sdk::Mediation::Placement& placement) {
    Log::Debug(std::string(Tag) +
               "I got RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

void IronSourceManagerRewarded::OnRewardedRewarded(const Sdk::Mediation::Placement& placement) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdRewardedEvent, amount = " +
               std::to_string(placement.rewardAmount) + " name = " + placement.rewardName);
    // The amount becomes a float, which holds every whole number exactly only up to 16777216.
    Collect(RewardInfo(static_cast<float>(placement.rewardAmount), placement.rewardName,
                       placement.placementName));
}

void IronSourceManagerRewarded::OnRewardedClosed() {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdClosedEvent");
    Collect(RewardInfo(RewardInfoType::Closed));
}

void IronSourceManagerRewarded::OnRewardedShowFailed(const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdShowFailedEvent" + ErrorParts(error));
    // Counts as an end in Deliver, so the next Update completes the futures even though no close
    // has come.
    Collect(RewardInfo(RewardInfoType::Error));
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedLoaded(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdLoadedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedLoadFailed(const std::string& instanceId,
                                                               const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdLoadFailedDemandOnlyEvent for instance " +
               instanceId + ErrorParts(error));
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedOpened(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdOpenedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedClicked(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdClickedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedRewarded(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdRewardedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedClosed(const std::string& instanceId) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdClosedDemandOnlyEvent for instance " +
               instanceId);
}

void IronSourceManagerRewarded::OnDemandOnlyRewardedShowFailed(const std::string& instanceId,
                                                               const Sdk::Mediation::Error& error) {
    Log::Debug(std::string(Tag) + "I got RewardedVideoAdShowFailedDemandOnlyEvent for instance " +
               instanceId + ErrorParts(error));
}

}  // namespace Platform::Advertise
