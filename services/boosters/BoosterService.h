#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "board/BoardView.h"
#include "framework/TypeName.h"
#include "framework/signals/IParameter.h"
#include "sequencer/IAct.h"

namespace Game::Mechanics {
class Fields;
class LevelTransitions;
}  // namespace Game::Mechanics

namespace Game::Services {

// Decides which of the four booster buttons (Undo, Destroy, Upgrade, Cancel) may be used,
// publishes that through four shared flags, marks the cells a Destroy or Upgrade may target
// and lets only one booster operation run at a time. It applies no booster itself: the level
// calls it at fixed points of each operation. Main thread only.
class BoosterService {
public:
    static constexpr Frame::TypeName<BoosterService> ShortName{"BoosterService"};

    using Flag = std::shared_ptr<Frame::Signals::IParameter<bool>>;
    using ItemCheck = std::function<bool(const Mechanics::IItem&)>;

    // ---- set-up -----------------------------------------------------------------------------
    // Neither is owned; both must outlive every call that reads the board.
    void Initialize(Mechanics::Fields& fields, Mechanics::LevelTransitions& transitions);

    Mechanics::Fields* Fields() const { return mFields; }
    void SetFields(Mechanics::Fields* fields) { mFields = fields; }
    Mechanics::LevelTransitions* Transitions() const { return mTransitions; }
    void SetTransitions(Mechanics::LevelTransitions* transitions) { mTransitions = transitions; }

    std::int32_t DestroyMaxLevel = 2;
    std::int32_t UpgradeMaxLevel = 2;
    Flag IsUndoUsable;
    Flag IsDestroyUsable;
    Flag IsUpgradeUsable;
    Flag IsCancelUsable;
    // The busy latch: true while no booster operation and no undo runs and a game is played.
    bool IsUsable = true;

    // ---- game life cycle --------------------------------------------------------------------
    void OnPlayStarted();
    void OnPlayFinished();
    void OnTransitionStart() {}
    void OnTransitionFinish() { UpdateState(); }

    // ---- undo ---------------------------------------------------------------------------------
    void OnUndoStart();
    void OnUndoFinish();

    // ---- destroy and upgrade: each act (or null) goes into the level's sequence ----------------
    std::shared_ptr<Frame::IAct> OnDestroyStarting();
    void OnDestroyStarted() {}
    std::shared_ptr<Frame::IAct> OnDestroyCancel();
    std::shared_ptr<Frame::IAct> OnDestroyFinishing();
    void OnDestroyFinished();
    std::shared_ptr<Frame::IAct> OnUpgradeStarting();
    void OnUpgradeStarted() {}
    std::shared_ptr<Frame::IAct> OnUpgradeCancel();
    std::shared_ptr<Frame::IAct> OnUpgradeFinishing();
    void OnUpgradeFinished();

    // ---- checks and helpers -----------------------------------------------------------------
    // The three booster flags from the board, at once; Cancel and the latch are left alone.
    void UpdateState();
    bool CheckIsUndoUsable() const;
    // The last artifact on the board is never destroyed.
    bool CheckIsDestroyUsable() const;
    bool CheckIsUpgradeUsable() const;
    bool IsDestoyable(const Mechanics::IItem& item) const {
        return item.Level() <= DestroyMaxLevel;
    }
    bool IsUpgradable(const Mechanics::IItem& item) const {
        return item.Level() <= UpgradeMaxLevel;
    }
    // Marks the occupied cells whose artifact passes the check; leaves the others as they are.
    void ShowClickableGrid(const ItemCheck& onCheckItem);
    // Unmarks every cell of the board.
    void HideClickableGrid();

    // The staggered button animations; a step that sets a flag to a check evaluates it when
    // the step fires.
    std::shared_ptr<Frame::IAct> HideBoostersAct();
    std::shared_ptr<Frame::IAct> ShowBoostersAct();
    std::shared_ptr<Frame::IAct> ShowCancelAct();
    std::shared_ptr<Frame::IAct> HideCancelAct();

private:
    std::shared_ptr<Frame::IAct> Starting(const ItemCheck& onCheckItem);
    std::shared_ptr<Frame::IAct> Cancel();
    void Finished();
    static void Set(const Flag& flag, bool value);

    Mechanics::Fields* mFields = nullptr;
    Mechanics::LevelTransitions* mTransitions = nullptr;
};

}  // namespace Game::Services
