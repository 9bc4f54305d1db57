#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardLevels.h"
#include "board/BoardView.h"
#include "sequencer/IAct.h"

namespace Game::Mechanics {

enum class TransitionOperations : std::int32_t { Apply = 0, Undo = 1 };

// One undoable change of the board. Apply and Undo only build the act that plays the change
// forwards or backwards; nothing happens until the caller runs it. While it runs, item
// references pass from the Primary field into Secondary, which holds the new board at the end.
class ITransition {
public:
    virtual ~ITransition() = default;

    // Whether applying changes anything.
    virtual bool IsApplicable() const = 0;
    virtual std::shared_ptr<Frame::IAct> Apply() = 0;
    virtual std::shared_ptr<Frame::IAct> Undo() = 0;

    // The step as data, with the board it was built on, for a transition that the undo history
    // keeps (a turn, a Destroy, an Upgrade); none for the others.
    virtual std::optional<BoardStepFrom> StepFrom() const { return std::nullopt; }
};

// Hears every step of a transition; each call says whether it is applied or undone. An item
// argument may be none where noted. Every call does nothing unless a listener overrides it, so
// a listener names only the steps it cares about.
class ITransitionEvents {
public:
    using Items = std::vector<IItem*>;

    virtual ~ITransitionEvents() = default;

    virtual void OnTransitionStart(TransitionOperations /*operation*/) {}
    // The item may be none.
    virtual void OnAppearStart(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnAppearFinish(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnMoveStart(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnMoveFinish(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnMergeStart(TransitionOperations /*operation*/, const Items& /*items*/) {}
    virtual void OnMergeUnite(TransitionOperations /*operation*/, const Items& /*items*/) {}
    virtual void OnMergeFinish(TransitionOperations /*operation*/, const Items& /*items*/) {}
    virtual void OnStaticStart(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnStaticFinish(TransitionOperations /*operation*/, IItem* /*item*/) {}
    // The item may be none.
    virtual void OnDestroyStart(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnDestroyFinish(TransitionOperations /*operation*/, IItem* /*item*/) {}
    // The item may be none.
    virtual void OnUpgradeStart(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnUpgradeFinish(TransitionOperations /*operation*/, IItem* /*item*/) {}
    virtual void OnDisappearStart(TransitionOperations /*operation*/, const Items& /*items*/) {}
    virtual void OnDisappearFinish(TransitionOperations /*operation*/, const Items& /*items*/) {}
    virtual void OnTransitionFinish(TransitionOperations /*operation*/) {}
};

}  // namespace Game::Mechanics
