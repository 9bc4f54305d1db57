/*
 * Passes game occurrences on to the FirebaseService it owns, leaving a debug line for each. Every
 * operation calls Write first and then the service method of the same name, so the main-thread
 * expectation is met before the service is reached. Nothing is stored or filtered between calls:
 * calling an operation twice logs and forwards twice. Arguments are handed on unchanged.
 */
#include "platform/analytics/AnalyticsIntegration.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Game::Services {

AnalyticsIntegration::AnalyticsIntegration(std::unique_ptr<FirebaseService> firebaseService)
    : mFirebaseService(std::move(firebaseService)) {
    // The operations use the pointer without testing it, so a service must be given.
    assert(mFirebaseService);
}

void AnalyticsIntegration::Write(std::string_view name) {
    // The one place where the thread rule is stated; an operation that skipped Write would lose it
    // along with its debug line.
    Engine::MainThread::Expect();
    Engine::Log::Debug("[AnalyticsIntegration] " + std::string(name));
}

void AnalyticsIntegration::OnPlayButtonClicked() {
    Write("OnPlayButtonClicked");
    mFirebaseService->OnPlayButtonClicked();
}

void AnalyticsIntegration::OnNextRound() {
    Write("OnNextRound");
    mFirebaseService->OnNextRound();
}

void AnalyticsIntegration::OnTutorialComplete() {
    Write("OnTutorialComplete");
    mFirebaseService->OnTutorialComplete();
}

void AnalyticsIntegration::OnUndoUse(RewardStatuses statuse) {
    // The status text is joined on with no separator, so the line differs for each status.
    // OnDestroyUse and OnUpgradeUse build theirs in the same way.
    Write("OnUndoUse" + std::string(FirebaseService::ToString(statuse)));
    mFirebaseService->OnUndoUse(statuse);
}

void AnalyticsIntegration::OnDestroyUse(RewardStatuses statuse) {
    Write("OnDestroyUse" + std::string(FirebaseService::ToString(statuse)));
    mFirebaseService->OnDestroyUse(statuse);
}

void AnalyticsIntegration::OnUpgradeUse(RewardStatuses statuse) {
    Write("OnUpgradeUse" + std::string(FirebaseService::ToString(statuse)));
    mFirebaseService->OnUpgradeUse(statuse);
}

// Unlike OnUndoUse this takes no status. The shorter name is the start of this one, so searching
// the log for OnUndoUse finds the lines of both.
void AnalyticsIntegration::OnUndoUsed() {
    Write("OnUndoUsed");
    mFirebaseService->OnUndoUsed();
}

void AnalyticsIntegration::OnDestroyUsed() {
    Write("OnDestroyUsed");
    mFirebaseService->OnDestroyUsed();
}

void AnalyticsIntegration::OnUpgradeUsed() {
    Write("OnUpgradeUsed");
    mFirebaseService->OnUpgradeUsed();
}

void AnalyticsIntegration::OnShopOpened(std::string_view shopType) {
    // The line leaves out shopType, which goes only to the service. The aliases, the page name and
    // the reward data below are likewise absent from their lines.
    Write("OnShopOpened");
    mFirebaseService->OnShopOpened(shopType);
}

void AnalyticsIntegration::OnContinueShown() {
    Write("OnContinueShown");
    mFirebaseService->OnContinueShown();
}

void AnalyticsIntegration::OnContinueUsed() {
    Write("OnContinueUsed");
    mFirebaseService->OnContinueUsed();
}

void AnalyticsIntegration::OnContinueClosed() {
    Write("OnContinueClosed");
    mFirebaseService->OnContinueClosed();
}

void AnalyticsIntegration::OnRewardShown(const AnalyticsRewardData& data) {
    Write("OnRewardShown");
    mFirebaseService->OnRewardShown(data);
}

void AnalyticsIntegration::OnRewardUsed(const AnalyticsRewardData& data) {
    Write("OnRewardUsed");
    mFirebaseService->OnRewardUsed(data);
}

void AnalyticsIntegration::OnRewardClosed(const AnalyticsRewardData& data) {
    Write("OnRewardClosed");
    mFirebaseService->OnRewardClosed(data);
}

void AnalyticsIntegration::OnRewardClickCollectX() {
    Write("OnRewardClickCollectX");
    mFirebaseService->OnRewardClickCollectX();
}

void AnalyticsIntegration::OnRewardClickClose() {
    Write("OnRewardClickClose");
    mFirebaseService->OnRewardClickClose();
}

void AnalyticsIntegration::OnRewardedWatch(std::string_view sourceAlias) {
    Write("OnRewardedWatch");
    mFirebaseService->OnRewardedWatch(sourceAlias);
}

void AnalyticsIntegration::OnRewardedWatched(std::string_view sourceAlias) {
    // The logged name differs from the method's: look for OnRewardedWatchEnd in the log when
    // following a finished rewarded video.
    Write("OnRewardedWatchEnd");
    mFirebaseService->OnRewardedWatched(sourceAlias);
}

void AnalyticsIntegration::OnInterstitialWatch(std::string_view sourceAlias) {
    Write("OnInterstitialWatch");
    mFirebaseService->OnInterstitialWatch(sourceAlias);
}

void AnalyticsIntegration::OnInterstitialWatched(std::string_view sourceAlias) {
    Write("OnInterstitialWatched");
    mFirebaseService->OnInterstitialWatched(sourceAlias);
}

void AnalyticsIntegration::OnLeaderBoardClicked(std::string_view pageName) {
    Write("OnLeaderBoardClicked");
    mFirebaseService->OnLeaderBoardClicked(pageName);
}

}  // namespace Game::Services
