/*
 * Declares one handler for each game moment worth reporting, over a few private senders that share
 * CreateEvent. The object holds shared pointers to the analytics service, the statistics and the
 * round number, and keeps no event state of its own. Handlers return nothing, so a caller does not
 * learn whether an event went out or is still waiting in the service's buffer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/signals/Parameter.h"
#include "platform/analytics/AnalyticsData.h"
#include "platform/analytics/AnalyticsRewardData.h"
#include "platform/analytics/ModelPlayerStat.h"

namespace Platform::Analytics {
// A forward declaration is enough here, as the class only holds a shared_ptr to it; the source
// file includes the full type.
class AnalyticsService;
}

namespace Game::Services {

// Builds the events that are actually sent: the wire name, the seven player statistics read at
// the moment of the call, then the event's own parameters.
class FirebaseService {
public:
    // The steps of a booster use.
    enum class RewardStatuses : std::int32_t {
        // A new member needs a case in ToString as well, and through it gives OnUndoUse a new
        // event name.
        Start = 0,
        Free = 1,
        FreeCancel = 2,
        Cancel = 3,
        AdShow = 4,
        AdReward = 5,
        AdRewardCancel = 6,
        AdCancel = 7,
        AdError = 8,
    };
    // The member's name as written above ("AdRewardCancel").
    static std::string_view ToString(RewardStatuses status);

    FirebaseService(std::shared_ptr<Platform::Analytics::AnalyticsService> analyticsService,
                    std::shared_ptr<DefaultNamespace::ModelPlayerStat> playerStat,
                    std::shared_ptr<Frame::Signals::Parameter<std::int32_t>> roundNumber);

    // For events without a handler here: add parameters to the result, then call Sent() on it.
    Platform::Analytics::AnalyticsData CreateEvent(std::string eventName);

    void OnPlayButtonClicked();
    void OnNextRound();
    void OnTutorialComplete();
    void OnUndoUse(RewardStatuses statuse);
    void OnDestroyUse(RewardStatuses statuse);
    void OnUpgradeUse(RewardStatuses statuse);
    void OnUndoUsed();
    void OnDestroyUsed();
    void OnUpgradeUsed();
    void OnShopOpened(std::string_view shopType);
    void OnContinueShown();
    void OnContinueUsed();
    void OnContinueClosed();
    void OnRewardShown(const AnalyticsRewardData& data);
    void OnRewardUsed(const AnalyticsRewardData& data);
    void OnRewardClosed(const AnalyticsRewardData& data);
    void OnRewardClickCollectX();
    void OnRewardClickClose();
    void OnRewardedWatch(std::string_view sourceAlias);
    void OnRewardedWatched(std::string_view sourceAlias);
    void OnInterstitialWatch(std::string_view sourceAlias);
    void OnInterstitialWatched(std::string_view sourceAlias);
    void OnLeaderBoardClicked(std::string_view pageName);

private:
    void SendPlain(std::string eventName);
    void SendReward(std::string eventName, const AnalyticsRewardData& data);
    void SendSource(std::string eventName, std::string_view source);

    std::shared_ptr<Platform::Analytics::AnalyticsService> mAnalyticsService;
    std::shared_ptr<DefaultNamespace::ModelPlayerStat> mPlayerStat;
    // Read at the moment of an event, so it must be the same parameter object that the game
    // updates, not a copy.
    std::shared_ptr<Frame::Signals::Parameter<std::int32_t>> mRoundNumber;
};

}  // namespace Game::Services
