#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Future.h"
#include "framework/tasks/TaskNotifier.h"
#include "platform/advertise/AdStatuses.h"
#include "sdk/mediation/Mediation.h"

namespace Platform::Advertise {

// The mediation SDK's rewarded video, as a scene component. Notices only collect entries where
// they arrive; the frame loop hands them to the waiting futures once a close or an error is
// among them, so a watched video gives [Reward, Closed] and one closed early [Closed]. When the
// application comes back (focus or resume) whatever was collected is handed over at once.
class IronSourceManagerRewarded final : public Engine::Behaviour,
                                        private Sdk::Mediation::IListener {
public:
    static constexpr const char* REWARDED_INSTANCE_ID = "0";

    explicit IronSourceManagerRewarded(std::shared_ptr<Sdk::Mediation::Mediation> mediation)
        : mMediation(std::move(mediation)) {}
    IronSourceManagerRewarded(const IronSourceManagerRewarded& other)
        : Engine::Behaviour(other),
          Sdk::Mediation::IListener(other),
          mMediation(other.mMediation) {}

    bool CanShow() const;
    Engine::Tasks::Future<std::vector<RewardInfo>> Show();
    void ShowRewardedVideoButtonClicked();
    void ShowDemandOnlyRewardedVideo();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void Collect(RewardInfo info);
    // Hands over what was collected; with `onlyWhenOver`, only once a non-reward entry is in.
    void Deliver(bool onlyWhenOver);

    void OnRewardedAvailabilityChanged(bool available) override;
    void OnRewardedOpened() override;
    void OnRewardedStarted() override;
    void OnRewardedEnded() override;
    void OnRewardedClicked(const Sdk::Mediation::Placement& placement) override;
    void OnRewardedRewarded(const Sdk::Mediation::Placement& placement) override;
    void OnRewardedClosed() override;
    void OnRewardedShowFailed(const Sdk::Mediation::Error& error) override;
    void OnDemandOnlyRewardedLoaded(const std::string& instanceId) override;
    void OnDemandOnlyRewardedLoadFailed(const std::string& instanceId,
                                        const Sdk::Mediation::Error& error) override;
    void OnDemandOnlyRewardedOpened(const std::string& instanceId) override;
    void OnDemandOnlyRewardedClicked(const std::string& instanceId) override;
    void OnDemandOnlyRewardedRewarded(const std::string& instanceId) override;
    void OnDemandOnlyRewardedClosed(const std::string& instanceId) override;
    void OnDemandOnlyRewardedShowFailed(const std::string& instanceId,
                                        const Sdk::Mediation::Error& error) override;

    std::shared_ptr<Sdk::Mediation::Mediation> mMediation;
    Frame::Tasks::TaskNotifier<std::vector<RewardInfo>> mNotifier;
    std::mutex mRewardsMutex;
    std::vector<RewardInfo> mRewards;
    bool mListening = false;
};

}  // namespace Platform::Advertise
