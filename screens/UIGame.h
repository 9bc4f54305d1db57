#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/IParameter.h"
#include "framework/signals/Parameter.h"
#include "level/LevelScreens.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "sequencer/Act.h"
#include "windows/routing/Window.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine
namespace Frame {
class Message;
}
namespace Frame::Animations {
class AnimatorSequencer;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}
namespace Game::Mechanics {
class Level;
}
namespace Game::Services {
class AdMediator;
class TutorialService;
}  // namespace Game::Services

namespace Game::Menus {

class UITutorial;

// The screen of a game in play, on the Menus display: the score, the Undo, Destroy and Upgrade
// buttons with their counts (or the mark of a video at 0), the Cancel button of a pending
// Destroy or Upgrade, and the tutorial on the very first game. It owns no rules: it reads and
// writes the shared parameters and calls the level. The header's best-item display (the
// level's UITopItem) sits on its canvas.
class UIGame final : public Frame::Routing::Window, public Mechanics::IGameScreen {
public:
    static constexpr Frame::TypeName<UIGame> ShortName{"UIGame"};
    template <class T>
    using IParameter = std::shared_ptr<Frame::Signals::IParameter<T>>;
    template <class T>
    using Parameter = std::shared_ptr<Frame::Signals::Parameter<T>>;

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Text* TextScore = nullptr;
    Engine::Text* TextUndoCount = nullptr;
    Engine::Text* TextDestroyCount = nullptr;
    Engine::Text* TextUpgradeCount = nullptr;
    Engine::Image* IconUndoPlay = nullptr;
    Engine::Image* IconDestroyPlay = nullptr;
    Engine::Image* IconUpgradePlay = nullptr;
    Engine::Animator* ButtonUndoBlink = nullptr;
    Engine::Animator* ButtonDestroyBlink = nullptr;
    Engine::Animator* ButtonUpgradeBlink = nullptr;
    Engine::Animator* ButtonCancelBlink = nullptr;
    Engine::Animator* ScoreBlink = nullptr;
    Frame::Animations::AnimatorSequencer* OnUndo = nullptr;
    Frame::Animations::AnimatorSequencer* OnDestroy = nullptr;
    Frame::Animations::AnimatorSequencer* OnUpgrade = nullptr;
    Frame::Animations::AnimatorSequencer* OnCancel = nullptr;
    Menus::UITutorial* UITutorial = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    Parameter<std::int64_t> Score;
    Parameter<std::int64_t> ScoreMax;
    Parameter<std::int64_t> BoosterUndoCount;
    Parameter<std::int64_t> BoosterDestroyCount;
    Parameter<std::int64_t> BoosterUpgradeCount;
    IParameter<bool> IsGameOver;
    IParameter<bool> IsUndoUsable;
    IParameter<bool> IsDestroyUsable;
    IParameter<bool> IsUpgradeUsable;
    IParameter<bool> IsCancelUsable;
    IParameter<bool> IsShopShown;
    IParameter<bool> IsTutorialActive;
    Mechanics::Level* Level = nullptr;
    std::shared_ptr<Frame::Message> Message;
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Services::AdMediator> AdMediator;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    std::shared_ptr<Services::TutorialService> TutorialService;

    UIGame() = default;
    UIGame(const UIGame&) = delete;

    // The value is not read. Starts the tutorial on the very first game and binds the view.
    void OnInitialize(const std::any& value) override;
    void OnDispose() override;

    // ---- bound to the buttons -----------------------------------------------------------------
    void ClickUndo();
    void ClickDestroy();
    void ClickUpgrade();
    void ClickCancel();

    bool IsInitialized() const { return mInitialized; }

private:
    using BoosterOperation = void (Mechanics::Level::*)(std::function<void()> onApplied,
                                                        std::function<void(bool)> onFinish);
    using BoosterReport = void (Services::AnalyticsIntegration::*)(
        Services::AnalyticsIntegration::RewardStatuses status);
    // Destroy or Upgrade: a booster applied to a cell the player picks.
    struct CellBooster {
        Parameter<std::int64_t> count;
        Engine::Animator* blink;
        BoosterOperation operation;
        BoosterReport report;
        // Whether the Start status is sent inside the exclusive act (Destroy) rather than
        // before it (Upgrade).
        bool reportsStart;
    };

    Engine::Tasks::Future<> Undo();
    // One exclusive act of the game at a time: a Destroy or Upgrade clicked while another
    // runs (a selection on the board, a video) does nothing more.
    void RunExclusive(const CellBooster& booster);
    Engine::Tasks::Future<> ApplyBooster(CellBooster booster,
                                         std::shared_ptr<Frame::Act::ITransactionResult> done);
    void PlayClick();

    std::shared_ptr<Frame::Signals::Bindings> mBinding;
    bool mInitialized = false;
};

}  // namespace Game::Menus
