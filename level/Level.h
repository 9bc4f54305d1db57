#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardSize.h"
#include "board/Fields.h"
#include "board/IProviderList.h"
#include "board/ITransition.h"
#include "board/ItemModel.h"
#include "board/LevelTransitions.h"
#include "board/Position.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "framework/TypeName.h"
#include "framework/signals/IParameter.h"
#include "framework/signals/Listeners.h"
#include "framework/signals/Parameter.h"
#include "level/LevelTimings.h"
#include "platform/sound/SoundType.h"
#include "presentation/input/DragInputController.h"

namespace Frame {
class IAct;
}
namespace Frame::Routing {
class IRouter;
}
namespace Platform::SoundPlayer {
class PlaySoundOnce;
class SoundsPlayer;
}  // namespace Platform::SoundPlayer
namespace Game::Services {
class AnalyticsIntegration;
class BoosterService;
class RewardService;
}  // namespace Game::Services

namespace Game::Mechanics {

class Cell;
class Grid;
class Item;
class ItemFactory;
class Rocks;

// Runs the game on the board: starts and ends a game with their animations, turns each swipe
// into a turn, keeps the undo stack, applies the Undo, Destroy and Upgrade boosters, keeps the
// score and the best item level in the shared parameters and notices when no move is left. It
// is the only listener of the transitions' events. A behaviour of the game scene; the
// composition root injects its services and calls Initialize once. Main thread only.
class Level : public Engine::Behaviour, public ITransitionEvents {
public:
    static constexpr Frame::TypeName<Level> ShortName{"Level"};
    static constexpr std::int32_t SIZE = BoardSize;

    using Transitions = LevelTransitions;
    enum class BoosterTypes : std::int32_t { Upgrade = 0, Destroy = 1 };
    using OnApplied = std::function<void()>;
    using OnFinish = std::function<void(bool isApplied)>;
    template <class T>
    using IParameter = std::shared_ptr<Frame::Signals::IParameter<T>>;

    // ---- set in the scene ---------------------------------------------------------------------
    // Item and Grid are required; a scene without rocks or a header display leaves them null.
    Mechanics::Item* Item = nullptr;
    Mechanics::Grid* Grid = nullptr;
    Mechanics::Rocks* Rocks = nullptr;
    float Sensitivity = 0.5f;
    LevelTimings Timings;
    // The game screen header's display of the best level on the board.
    Mechanics::Item* UITopItem = nullptr;

    // ---- injected (all required: Initialize asserts them) -------------------------------------
    std::shared_ptr<Frame::Routing::IRouter> Menus;
    std::shared_ptr<Frame::Routing::IRouter> Popups;
    IParameter<std::int64_t> Score;
    IParameter<std::int64_t> ScoreMax;
    IParameter<std::int64_t> ItemLevel;
    IParameter<bool> IsGameOver;
    std::shared_ptr<Frame::Signals::Parameter<std::int32_t>> RoundNumber;
    IParameter<std::int32_t> MaxTransitionsCount;
    std::shared_ptr<const Providers::IProviderList<Providers::ItemModel>> Items;
    std::shared_ptr<Services::BoosterService> Boosters;
    // The continue offer waits until the rewards a turn earned have been collected.
    std::shared_ptr<const Services::RewardService> Rewards;
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    // Written by the booster service only.
    IParameter<bool> IsUndoUsable;
    IParameter<bool> IsDestroyUsable;
    IParameter<bool> IsUpgradeUsable;

    Level();
    Level(const Level&) = delete;
    ~Level() override;

    void Initialize();
    // Starts a game; the rocks burst from the finger, or from the pointer when none is given.
    void PlayAnimated(std::optional<Engine::Vector2> fingerPosition = std::nullopt);
    void StopAnimated();
    std::shared_ptr<Frame::IAct> ShowAnimated();
    // The two arguments are not used.
    std::shared_ptr<Frame::IAct> HideAnimated(float time, float step);

    // Takes back the newest transition; forced works while moves are blocked.
    bool BoosterUndo(bool forced);
    void BoosterDestroy(OnApplied onApplied, OnFinish onFinish);
    void BoosterUpgrade(OnApplied onApplied, OnFinish onFinish);
    void BoosterCancel() { mIsBoosterCanceled = true; }

    void SetMoveAllowed(bool isAllowed);
    void SetMoveAllowedForced();
    void InputReset() { mInput.Reset(); }

    bool IsMoveAllowed() const { return mIsMoveAllowed; }
    bool IsPlaying() const { return mIsPlaying; }
    bool IsInitialized() const { return mIsInitialized; }
    bool IsBoosterCanceled() const { return mIsBoosterCanceled; }

    // Null before Initialize.
    Fields* GetFields() const { return mFields.get(); }
    Transitions* GetTransitions() const { return mTransitions.get(); }
    ItemFactory* GetItemFactory() const { return mFactory.get(); }

    // ---- ITransitionEvents --------------------------------------------------------------------
    void OnMergeStart(TransitionOperations operation,
                      const ITransitionEvents::Items& items) override;
    void OnMergeUnite(TransitionOperations operation,
                      const ITransitionEvents::Items& items) override;
    void OnMergeFinish(TransitionOperations operation,
                       const ITransitionEvents::Items& items) override;

protected:
    void Update() override;

private:
    void FinishTurn(const std::shared_ptr<ITransition>& transition);
    void BoosterApply(BoosterTypes booster, OnApplied onApplied, OnFinish onFinish);
    // One frame of waiting for the booster's cell; true once the booster is applied or canceled.
    bool BoosterAwaitTarget(bool isDestroy, const OnApplied& onApplied, const OnFinish& onFinish);
    void BoosterApplyAt(bool isDestroy, Position position, const OnApplied& onApplied,
                        const OnFinish& onFinish);
    void BoosterCancelRun(bool isDestroy, const OnFinish& onFinish);
    void ApplyShow();
    void UITopItemReset();
    void UITopItemRefresh();
    void ShowEndScreens();
    void PlaySound(DefaultNamespace::SoundType sound);
    void AssertWiring() const;

    std::unique_ptr<ItemFactory> mFactory;
    std::unique_ptr<Fields> mFields;
    DragInputController mInput;
    std::unique_ptr<Transitions> mTransitions;
    std::vector<Cell*> mClickedCells;
    std::unique_ptr<Platform::SoundPlayer::PlaySoundOnce> mPlaMergeOnce;
    std::optional<Frame::Signals::SubscriptionId> mClickHook;
    // The running transition of the booster being applied; one at a time, as moves are blocked.
    std::shared_ptr<Frame::IAct> mBoosterApplying;
    std::int32_t mMoveDisableRequestCount = 0;
    bool mIsMoveAllowed = true;
    bool mIsInitialized = false;
    bool mIsPlaying = false;
    bool mIsBoosterCanceled = false;
    // Whether the end screens of the game that ended last have been shown.
    std::shared_ptr<bool> mEndScreensShown = std::make_shared<bool>(false);
};

}  // namespace Game::Mechanics
