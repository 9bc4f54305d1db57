#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "framework/signals/Parameter.h"
#include "services/rewards/RewardData.h"
#include "windows/routing/Window.h"

namespace Engine {
class SpriteAtlas;
}
namespace Frame {
class Message;
}
namespace Frame::Animations {
class WindowAnimator;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}
namespace Game::Mechanics {
class Level;
}
namespace Game::Providers {
class ItemsProvider;
}
namespace Game::Services {
class AdMediator;
class AnalyticsIntegration;
class RewardService;
}  // namespace Game::Services

namespace Game::Menus {

class UIRewardButtonCollect;
class UIRewardPanelArtifact;
class UIRewardPanelReward;
class UIRewardPanelScore;

// The popup that grants the boosters of one milestone: a new artifact, a score or a beaten
// record. Collect takes them as they are; collect-X takes them multiplied after a rewarded
// video. They are added 0.3 s after the window starts to disappear.
class UIReward final : public Frame::Routing::Window, public Services::IRewardWindow {
public:
    static constexpr Frame::TypeName<UIReward> ShortName{"UIReward"};
    using States = Services::RewardStates;
    using Data = Services::RewardData;
    using Count = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;

    // ---- set in the scene ---------------------------------------------------------------------
    Frame::Animations::WindowAnimator* OnShowCollect = nullptr;
    UIRewardPanelArtifact* PanelArtifact = nullptr;
    UIRewardPanelScore* PanelScore = nullptr;
    UIRewardPanelScore* PanelRecord = nullptr;
    UIRewardPanelReward* PanelReward = nullptr;
    UIRewardButtonCollect* ButtonCollect = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    std::shared_ptr<Engine::SpriteAtlas> Atlas;
    Mechanics::Level* Level = nullptr;
    std::shared_ptr<Providers::ItemsProvider> Items;
    std::shared_ptr<Services::AdMediator> AdMediator;
    std::shared_ptr<Frame::Message> Message;
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    Count BoosterUndoCount;
    Count BoosterDestroyCount;
    Count BoosterUpgradeCount;
    // Told of each reward granted, so that it is no longer kept as pending.
    std::shared_ptr<Services::RewardService> RewardService;

    UIReward() = default;
    UIReward(const UIReward&) = delete;

    // value is a Data; anything else leaves the last reward shown.
    void OnInitialize(const std::any& value) override;
    void OnAppeared() override;
    void OnDisappearing() override;
    void OnDisappeared() override {}

    // ---- bound to the buttons -----------------------------------------------------------------
    void OnClickClose();
    void OnClickCollect() { OnClickClose(); }
    void OnClickCollectX();

    // Adds the counts times the multiplier (at least 1), each rounded up.
    void ApplyReward(const Data& data, std::int32_t rewardMultiplier);

    const Data& CurrentData() const { return mData; }
    bool IsReadyForClose() const { return mIsReadyForClose; }

private:
    Engine::Tasks::Future<> Close();
    Engine::Tasks::Future<> CollectX();
    void PlayClick();

    Data mData;
    // mData as the service queued it, before the artifact panel clamped its level.
    Data mReceived;
    bool mIsReadyForClose = false;
    bool mIsCollectPurchased = false;
};

}  // namespace Game::Menus
