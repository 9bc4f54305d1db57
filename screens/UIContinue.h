#pragma once

#include <any>
#include <memory>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "level/LevelScreens.h"
#include "screens/UIShopItemTimer.h"
#include "windows/routing/Window.h"

namespace Frame {
class Message;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}
namespace Game::Mechanics {
class Level;
}
namespace Game::Services {
class AdMediator;
class AnalyticsIntegration;
}  // namespace Game::Services

namespace Game::Menus {

// The offer to continue a lost game, on the Popups display, shown by the level a second after
// the turn that left no move. For nine seconds a rewarded video takes the last turn back; the
// countdown holds while a video plays. Closing it, or letting the countdown run out, ends the
// game. The outcome is applied once the window has gone; moves are blocked while it shows.
class UIContinue final : public Frame::Routing::Window, public Mechanics::IContinueScreen {
public:
    static constexpr Frame::TypeName<UIContinue> ShortName{"UIContinue"};

    // ---- set in the scene ---------------------------------------------------------------------
    UIShopItemTimer* Timer = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    Mechanics::Level* Level = nullptr;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    std::shared_ptr<Services::AdMediator> AdMediator;
    std::shared_ptr<Frame::Message> Message;
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;

    UIContinue() = default;
    UIContinue(const UIContinue&) = delete;

    void OnInitialize(const std::any& value) override;
    void OnAppeared() override;
    // From here on the offer is decided: a press during the hide starts no video.
    void OnDisappearing() override { mIsReadyForClose = false; }
    void OnDisappeared() override;

    // ---- bound to the buttons -----------------------------------------------------------------
    void OnClickContinue();
    void OnClickClose();

    bool IsReadyForClose() const { return mIsReadyForClose; }
    // Null before the first showing.
    const UIShopItemTimer::PausableController* TimerController() const {
        return mTimerController.get();
    }

private:
    Engine::Tasks::Future<> Continue();
    Engine::Tasks::Future<> Decline();
    void PlayClick();
    void AssertWiring() const;

    bool mIsReadyForClose = false;
    // The continue was earned by a video.
    bool mIsContinuePurchased = false;
    std::shared_ptr<UIShopItemTimer::PausableController> mTimerController;
};

}  // namespace Game::Menus
