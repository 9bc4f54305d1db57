/*
 * Runs one reward popup from its opening to the grant. Initializing blocks moves on the level,
 * stores the reward and fills the panels; the buttons respond once the window has appeared.
 * Neither button adds boosters itself: both lead to the window closing, and OnDisappearing then
 * schedules the grant, with mIsCollectPurchased choosing between the plain and the multiplied
 * amount.
 */
#include "screens/UIReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Counts.h"
#include "framework/Message.h"
#include "framework/utils/TaskExtensions.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundType.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/AdFlow.h"
#include "screens/UIRewardPanels.h"
#include "sequencer/Act.h"
#include "services/rewards/RewardService.h"
#include "windows/animations/WindowAnimator.h"

namespace Game::Menus {
namespace {

using Platform::Advertise::RewardedStatuses;

// From the window starting to go to the boosters arriving.
constexpr float ApplyDelay = 0.3f;
// The ad placement of this window.
constexpr const char* Source = "Reward";

std::string StateName(UIReward::States state) {
    switch (state) {
        case UIReward::States::Artifact:
            return "Artifact";
        case UIReward::States::Score:
            return "Score";
        case UIReward::States::Record:
            return "Record";
    }
    return "";
}

// The braced values are matched by position, so their order, with undo before upgrade before
// destroy, has to follow AnalyticsRewardData.
Services::AnalyticsRewardData ForAnalytics(const UIReward::Data& data) {
    return {StateName(data.State), data.ArtifactLevel,       data.Score,
            data.UndoBoosterCount, data.UpgradeBoosterCount, data.DestroyBoosterCount};
}

// Raises a stored count by the granted number times the multiplier: with 5 stored, 3 granted and a
// multiplier of 2, the grant is 6 and the count becomes 11.
void Add(const UIReward::Count& count, float multiplier, std::int32_t granted) {
    // At most 2^62 for the largest multiplier and count, so the grant fits; its sum with a
    // stored count need not, and saturates.
    const auto grant =
        static_cast<std::int64_t>(std::ceil(multiplier * static_cast<float>(granted)));
    count->SetValue(Frame::Counts::Add(count->Value(), grant));
}

}  // namespace

void UIReward::OnInitialize(const std::any& value) {
    OnShowCollect->Hidden();
    Frame::Act::Run(OnShowCollect->Show());
    mIsReadyForClose = false;
    Level->SetMoveAllowed(false);
    // Cleared for each showing; a flag left over from an earlier video would multiply this reward
    // as well.
    mIsCollectPurchased = false;
    if (const auto* data = std::any_cast<Data>(&value)) {
        mData = *data;
        mReceived = *data;
        // Goes first among the panels because it may change the level in mData, which the later
        // panels and the analytics then read.
        PanelArtifact->Initialize(mData, *Atlas, *Items);
        PanelScore->Initialize(mData);
        PanelRecord->Initialize(mData);
        PanelReward->Initialize(mData);
        ButtonCollect->Initialize(mData);
    }
}

void UIReward::OnAppeared() {
    mIsReadyForClose = true;
    SoundsPlayer->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::Win));
    Analytics->OnRewardShown(ForAnalytics(mData));
}

void UIReward::OnClickClose() {
    Platform::Utils::TaskExtensions::AwaitAsync(Close());
}

// A click while the window is still appearing gets a completed future and has no other effect.
Engine::Tasks::Future<> UIReward::Close() {
    if (!mIsReadyForClose) {
        return Engine::Tasks::Future<>::Completed();
    }
    Analytics->OnRewardClickClose();
    PlayClick();
    // The callback names Window::Close explicitly, since a plain Close() would call this method
    // again.
    return AdFlow::CloseAfterInterstitial(AdMediator, Analytics, Source,
                                          [this] { Window::Close(); });
}

void UIReward::OnClickCollectX() {
    Platform::Utils::TaskExtensions::AwaitAsync(CollectX());
}

Engine::Tasks::Future<> UIReward::CollectX() {
    if (!mIsReadyForClose) {
        return Engine::Tasks::Future<>::Completed();
    }
    Analytics->OnRewardClickCollectX();
    PlayClick();
    // With no video to show, the window stays open, so the plain collect can still be used.
    if (!AdMediator->RewardedCanShow()) {
        Message->Show(AdFlow::VideoNotAvailable);
        return Engine::Tasks::Future<>::Completed();
    }
    // OnDisappearing reads mIsCollectPurchased, so the flag must be set before the window closes.
    // A status other than Reward does not close the window here.
    return AdFlow::WatchRewarded(AdMediator, Analytics, Source,
                                 {[this] { mIsCollectPurchased = true; },
                                  [this](RewardedStatuses status) {
                                      if (status == RewardedStatuses::Reward) {
                                          Window::Close();
                                      }
                                  }});
}

void UIReward::OnDisappearing() {
    // The grant runs after a delay, by which time OnInitialize may have stored another reward, so
    // the values are copied now. The services are still reached through this, so the window has to
    // outlive the delay.
    const Data data = mData;
    const Data received = mReceived;
    const bool isPurchased = mIsCollectPurchased;
    auto apply = Frame::Act::Sequence();
    Frame::Act::Delay(apply, ApplyDelay);
    Frame::Act::Action(apply, [this, data, received, isPurchased] {
        Level->SetMoveAllowed(true);
        if (isPurchased) {
            Analytics->OnRewardUsed(ForAnalytics(data));
            ApplyReward(data, data.RewardMultiplier);
        } else {
            Analytics->OnRewardClosed(ForAnalytics(data));
            ApplyReward(data, 1);
        }
        // Told after the counts have been raised, and given the copy as received because data may
        // carry a clamped level. The service is optional here.
        if (RewardService != nullptr) {
            RewardService->Applied(received);
        }
    });
    Frame::Act::Run(apply);
}

void UIReward::ApplyReward(const Data& data, std::int32_t rewardMultiplier) {
    // A multiplier of 0 or less is treated as 1, so the player still gets the full plain counts.
    const float multiplier = std::max(static_cast<float>(rewardMultiplier), 1.0f);
    Add(BoosterUndoCount, multiplier, data.UndoBoosterCount);
    Add(BoosterDestroyCount, multiplier, data.DestroyBoosterCount);
    Add(BoosterUpgradeCount, multiplier, data.UpgradeBoosterCount);
}

void UIReward::PlayClick() {
    SoundsPlayer->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::ButtonClick));
}

}  // namespace Game::Menus
