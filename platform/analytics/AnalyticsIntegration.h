#pragma once

#include <memory>
#include <string_view>

#include "framework/TypeName.h"
#include "platform/analytics/AnalyticsRewardData.h"
#include "platform/analytics/FirebaseService.h"

namespace Game::Services {

// The game-facing face of analytics: one operation per occurrence in the game. Each writes the
// debug line "[AnalyticsIntegration] <internal name>" and has its FirebaseService send the event.
// Main thread only.
class AnalyticsIntegration {
public:
    static constexpr Frame::TypeName<AnalyticsIntegration> ShortName{"AnalyticsIntegration"};
    using RewardStatuses = FirebaseService::RewardStatuses;

    explicit AnalyticsIntegration(std::unique_ptr<FirebaseService> firebaseService);

    // A new game starts.
    void OnPlayButtonClicked();
    // A swipe changed the board; sent before the round number rises.
    void OnNextRound();
    // The game screen starts the first-play tutorial.
    void OnTutorialComplete();
    // Each step of a booster used from the game screen.
    void OnUndoUse(RewardStatuses statuse);
    void OnDestroyUse(RewardStatuses statuse);
    void OnUpgradeUse(RewardStatuses statuse);
    // A booster obtained in the shop is applied.
    void OnUndoUsed();
    void OnDestroyUsed();
    void OnUpgradeUsed();
    // The booster shop has appeared; shopType names its purchase type.
    void OnShopOpened(std::string_view shopType);
    void OnContinueShown();
    void OnContinueUsed();
    void OnContinueClosed();
    void OnRewardShown(const AnalyticsRewardData& data);
    void OnRewardUsed(const AnalyticsRewardData& data);
    void OnRewardClosed(const AnalyticsRewardData& data);
    void OnRewardClickCollectX();
    void OnRewardClickClose();
    // sourceAlias is the ad placement: "Win", "Reward", "Continue", "Undo", "Destroy", "Upgrade".
    void OnRewardedWatch(std::string_view sourceAlias);
    void OnRewardedWatched(std::string_view sourceAlias);
    void OnInterstitialWatch(std::string_view sourceAlias);
    void OnInterstitialWatched(std::string_view sourceAlias);
    // pageName is "home" or "win".
    void OnLeaderBoardClicked(std::string_view pageName);

private:
    static void Write(std::string_view name);

    std::unique_ptr<FirebaseService> mFirebaseService;
};

}  // namespace Game::Services
