/*
 * Turns moments in the game into named analytics events. The handlers all go through CreateEvent,
 * either directly or by way of SendPlain, SendReward or SendSource, so each event carries the
 * player statistics before any parameter of its own. The chain must end in Sent(). Nothing is
 * remembered between calls: the statistics and the round number come from shared parameters, and
 * what an event reports depends on when its handler is called.
 */
#include "platform/analytics/FirebaseService.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/FirebaseServiceExtension.h"

namespace Game::Services {
namespace {

// Only ASCII names pass through here. The lambda takes unsigned char because std::tolower is
// undefined for a negative char. Words are joined without a separator, so "FreeCancel" becomes
// "freecancel".
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

// OnUndoUse builds event names from these texts, so changing one here renames an event in the
// reports. The switch has no default, which lets a compiler warn when a new member has no case.
std::string_view FirebaseService::ToString(RewardStatuses status) {
    switch (status) {
        case RewardStatuses::Start:
            return "Start";
        case RewardStatuses::Free:
            return "Free";
        case RewardStatuses::FreeCancel:
            return "FreeCancel";
        case RewardStatuses::Cancel:
            return "Cancel";
        case RewardStatuses::AdShow:
            return "AdShow";
        case RewardStatuses::AdReward:
            return "AdReward";
        case RewardStatuses::AdRewardCancel:
            return "AdRewardCancel";
        case RewardStatuses::AdCancel:
            return "AdCancel";
        case RewardStatuses::AdError:
            return "AdError";
    }
    // Reached only by a value cast from outside the enumeration: it stops a build with asserts,
    // and yields "Unknown" in one without them.
    assert(false && "a status outside the enumeration");
    return "Unknown";
}

// All three pointers must be set, since the handlers dereference them without another check.
FirebaseService::FirebaseService(
    std::shared_ptr<Platform::Analytics::AnalyticsService> analyticsService,
    std::shared_ptr<DefaultNamespace::ModelPlayerStat> playerStat,
    std::shared_ptr<Frame::Signals::Parameter<std::int32_t>> roundNumber)
    : mAnalyticsService(std::move(analyticsService)),
      mPlayerStat(std::move(playerStat)),
      mRoundNumber(std::move(roundNumber)) {
    assert(mAnalyticsService && mPlayerStat && mRoundNumber);
}

// The statistics are read here, so a change made after this call does not show in the event. The
// event is returned unsent, for the caller to append to and finish with Sent().
Platform::Analytics::AnalyticsData FirebaseService::CreateEvent(std::string eventName) {
    auto data = mAnalyticsService->Log(std::move(eventName));
    FirebaseServiceExtension::AddPlayerStat(data, *mPlayerStat);
    return data;
}

void FirebaseService::SendPlain(std::string eventName) {
    CreateEvent(std::move(eventName)).Sent();
}

void FirebaseService::SendReward(std::string eventName, const AnalyticsRewardData& data) {
    // The "reward_" prefix keeps these apart from the player statistics already in the event:
    // "score" is the shared statistic, "reward_score" the figure in data.
    CreateEvent(std::move(eventName))
        .Add("reward_state", data.State)
        .Add("reward_artifact_level", data.ArtifactLevel)
        .Add("reward_score", data.Score)
        .Add("reward_undo_booster_count", data.UndoBoosterCount)
        .Add("reward_upgrade_booster_count", data.UpgradeBoosterCount)
        .Add("reward_destroy_booster_count", data.DestroyBoosterCount)
        .Sent();
}

void FirebaseService::SendSource(std::string eventName, std::string_view source) {
    // The view is copied into a std::string, the text type that a boxed value holds, so the event
    // does not lean on the caller's buffer.
    CreateEvent(std::move(eventName)).Add("source", std::string(source)).Sent();
}

void FirebaseService::OnPlayButtonClicked() {
    SendPlain("on_play_button_clicked");
}

void FirebaseService::OnNextRound() {
    // Reports whatever the shared parameter holds now; a caller that advances the round first
    // reports the new number, one that advances it afterwards the old.
    CreateEvent("on_next_round").Add("round_number", mRoundNumber->Value()).Sent();
}

void FirebaseService::OnTutorialComplete() {
    SendPlain("on_tutorial_complete");
}

void FirebaseService::OnUndoUse(RewardStatuses statuse) {
    // The status is part of the name, not a parameter: AdRewardCancel sends
    // "on_undo_use_adrewardcancel". Each status is therefore a separate event in the reports.
    SendPlain("on_undo_use_" + LowerCase(ToString(statuse)));
}

// The status of a Destroy or an Upgrade shows only in the facade's log line.
void FirebaseService::OnDestroyUse(RewardStatuses statuse) {
    static_cast<void>(statuse);
    SendPlain("on_destroy_used");
}

void FirebaseService::OnUpgradeUse(RewardStatuses statuse) {
    static_cast<void>(statuse);
    SendPlain("on_upgrade_used");
}

void FirebaseService::OnUndoUsed() {
    SendPlain("on_undo_used");
}

void FirebaseService::OnDestroyUsed() {
    SendPlain("on_destroy_used");
}

void FirebaseService::OnUpgradeUsed() {
    SendPlain("on_upgrade_used");
}

void FirebaseService::OnShopOpened(std::string_view shopType) {
    CreateEvent("on_undo_shop_opened")
        .Add("round_number", mRoundNumber->Value())
        .Add("shop_type", std::string(shopType))
        .Sent();
}

void FirebaseService::OnContinueShown() {
    SendPlain("on_continue_shown");
}

void FirebaseService::OnContinueUsed() {
    SendPlain("on_continue_used");
}

void FirebaseService::OnContinueClosed() {
    SendPlain("on_continue_closed");
}

void FirebaseService::OnRewardShown(const AnalyticsRewardData& data) {
    SendReward("on_reward_shown", data);
}

void FirebaseService::OnRewardUsed(const AnalyticsRewardData& data) {
    SendReward("on_reward_used", data);
}

void FirebaseService::OnRewardClosed(const AnalyticsRewardData& data) {
    SendReward("on_reward_closed", data);
}

void FirebaseService::OnRewardClickCollectX() {
    // The capital X belongs to the event name; literal names are sent as written and do not pass
    // through LowerCase.
    SendPlain("on_reward_click_collectX");
}

void FirebaseService::OnRewardClickClose() {
    SendPlain("on_reward_click_close");
}

void FirebaseService::OnRewardedWatch(std::string_view sourceAlias) {
    SendSource("on_rewarded_watch", sourceAlias);
}

void FirebaseService::OnRewardedWatched(std::string_view sourceAlias) {
    SendSource("on_rewarded_watched", sourceAlias);
}

void FirebaseService::OnInterstitialWatch(std::string_view sourceAlias) {
    SendSource("on_interstitial_watch", sourceAlias);
}

void FirebaseService::OnInterstitialWatched(std::string_view sourceAlias) {
    SendSource("on_interstitial_watched", sourceAlias);
}

void FirebaseService::OnLeaderBoardClicked(std::string_view pageName) {
    // Built by hand because SendSource would label the text "source" instead of "page_name".
    CreateEvent("on_leaderboard_clicked").Add("page_name", std::string(pageName)).Sent();
}

}  // namespace Game::Services
