// The boosters' transitions: Destroy removes one item, Upgrade raises one by a level; every
// other item is carried over unchanged.

#include <cassert>

#include "board/TransitionsFactory.h"
#include "board/transitions/detail/TransitionSteps.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

using Frame::Act;
using Operations = TransitionOperations;
using States = IItem::States;
using namespace TransitionSteps;

namespace {

// The item transition for the chosen cell, a static for every other occupied cell of the board
// before, in the field's scan order.
template <class TItemTransition>
void Split(const TransitionsFactory& factory, Position chosen, const BoardLevels& before,
           std::vector<std::shared_ptr<ITransition>>& items,
           std::vector<std::shared_ptr<ITransition>>& statics) {
    for (std::size_t cell = 0; cell < before.size(); ++cell) {
        // Empty cells yield no transition. With items on cells 2, 5 and 9 and cell 5 chosen, items
        // gets one entry and statics gets two, for 2 and 9.
        if (before[cell] == EmptyCell) {
            continue;
        }
        const Position position = CellAt(cell);
        // If the chosen cell is empty in before, this is not reached for it: items stays empty and
        // the occupied cells become statics.
        if (position == chosen) {
            items.push_back(std::make_shared<TItemTransition>(factory, position, before[cell]));
        } else {
            statics.push_back(
                std::make_shared<TransitionsFactory::TransitionStatic>(factory, position));
        }
    }
}

// Records a booster use in the same form as a turn: the direction has no meaning here and stays
// Unknown, the cell is the chosen one, and before is the board from which Restore can rebuild the
// transition.
BoardStepFrom StepAt(BoardStep::Kinds kind, Position position, const BoardLevels& before) {
    return {{kind, Directions::Unknown, static_cast<std::int32_t>(CellIndex(position))}, before};
}

// Frames the items' acts with the transition events, so a listener hears the start before the item
// events and the finish after them. Items and statics run together in both directions, since they
// act on separate cells and need nothing from one another.
std::shared_ptr<Frame::IAct> Wrap(ITransitionEvents* events, Operations operation,
                                  const std::vector<std::shared_ptr<ITransition>>& items,
                                  const std::vector<std::shared_ptr<ITransition>>& statics) {
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnTransitionStart(operation); });
    Act::Insert(seq, Together(operation, {&items, &statics}));
    Act::Action(seq, [=] { events->OnTransitionFinish(operation); });
    return seq;
}

}  // namespace

// Reads the levels from Primary at the moment of the call, so the transition describes that board
// and has to be applied before the board changes.
std::shared_ptr<TransitionsFactory::TransitionDestroy> TransitionsFactory::CreateDestroy(
    Position position) const {
    return std::make_shared<TransitionDestroy>(*this, position, LevelsOf(mFields->Primary()));
}

std::shared_ptr<TransitionsFactory::TransitionUpgrade> TransitionsFactory::CreateUpgrade(
    Position position) const {
    return std::make_shared<TransitionUpgrade>(*this, position, LevelsOf(mFields->Primary()));
}

// Rebuilds a transition from what StepFrom returned. It works from the stored board and not from
// the live fields, so the split into items and statics comes out as it did the first time. The
// cell must lie between 0 and BoardCellCount - 1; the assert checks this in debug builds.
std::shared_ptr<ITransition> TransitionsFactory::Restore(const BoardStepFrom& step) const {
    const std::int32_t cell = step.Step.Cell;
    assert(cell >= 0 && cell < BoardCellCount && "a restored step names a cell");
    const Position position = CellAt(static_cast<std::size_t>(cell));
    switch (step.Step.Kind) {
        // For a turn the cell is where the new item appeared. Passing it on keeps the appear step
        // from drawing a random cell again, so the same turn gives the same board.
        case BoardStep::Kinds::Turn:
            return std::make_shared<TransitionDirection>(*this, step.Step.Direction, step.Before,
                                                         position);
        case BoardStep::Kinds::Destroy:
            return std::make_shared<TransitionDestroy>(*this, position, step.Before);
        case BoardStep::Kinds::Upgrade:
            return std::make_shared<TransitionUpgrade>(*this, position, step.Before);
    }
    assert(false && "a restored step of a known kind");
    return nullptr;
}

// ---- Destroy ----------------------------------------------------------------------------------

TransitionsFactory::TransitionDestroy::TransitionDestroy(const TransitionsFactory& factory,
                                                         Game::Mechanics::Position position,
                                                         const BoardLevels& before)
    : mEvents(&factory.Events()), mStep(StepAt(BoardStep::Kinds::Destroy, position, before)) {
    Split<TransitionDestroyItem>(factory, position, before, mTransitionsDestroy,
                                 mTransitionsStatic);
}

std::optional<BoardStepFrom> TransitionsFactory::TransitionDestroy::StepFrom() const {
    return mStep;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDestroy::Apply() {
    return Wrap(mEvents, Operations::Apply, mTransitionsDestroy, mTransitionsStatic);
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDestroy::Undo() {
    return Wrap(mEvents, Operations::Undo, mTransitionsDestroy, mTransitionsStatic);
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDestroyItem::Apply() {
    ITransitionEvents* events = &mFactory.Events();
    Field* primary = &mFactory.GetFields().Primary();
    const Game::Mechanics::Position position = Position;
    // This copies the pointer, not the level: the act writes through it while running, and a later
    // Undo reads the result from the same place.
    auto level = mLevel;
    auto seq = Act::Sequence();
    Act::Action(seq,
                [=] { events->OnDestroyStart(Operations::Apply, primary->GetItem(position)); });
    // The item is looked up while the act is being built, so it must already be on its cell when
    // Apply is called. The actions around this step look theirs up as they run.
    Act::Insert(seq, StateAct(primary->GetItem(position), States::Disappear));
    Act::Action(seq, [=] {
        // The level has to be read before DeleteItem, as the cell has no item to ask afterwards.
        // Without an item the noted level stays as it was.
        if (const IItem* item = primary->GetItem(position)) {
            *level = item->Level();
        }
        // Not carried into Secondary: the cell is empty on the new board.
        primary->DeleteItem(position);
        events->OnDestroyFinish(Operations::Apply, nullptr);
    });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDestroyItem::Undo() {
    ITransitionEvents* events = &mFactory.Events();
    Field* secondary = &mFactory.GetFields().Secondary();
    const Game::Mechanics::Position position = Position;
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnDestroyStart(Operations::Undo, nullptr); });
    // The item is made anew on Secondary, since Apply deleted the old one. *mLevel is read while
    // the act is being built, so Undo must be called after Apply's act has run to see the level
    // noted there.
    Act::Insert(seq, std::make_shared<TransitionAppear::CreateItemAct>(*secondary, *mLevel,
                                                                       States::Appear, position));
    Act::Action(seq,
                [=] { events->OnDestroyFinish(Operations::Undo, secondary->GetItem(position)); });
    return seq;
}

// ---- Upgrade ----------------------------------------------------------------------------------

TransitionsFactory::TransitionUpgrade::TransitionUpgrade(const TransitionsFactory& factory,
                                                         Game::Mechanics::Position position,
                                                         const BoardLevels& before)
    : mEvents(&factory.Events()), mStep(StepAt(BoardStep::Kinds::Upgrade, position, before)) {
    Split<TransitionUpgradeItem>(factory, position, before, mTransitionsUpgrade,
                                 mTransitionsStatic);
}

std::optional<BoardStepFrom> TransitionsFactory::TransitionUpgrade::StepFrom() const {
    return mStep;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionUpgrade::Apply() {
    return Wrap(mEvents, Operations::Apply, mTransitionsUpgrade, mTransitionsStatic);
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionUpgrade::Undo() {
    return Wrap(mEvents, Operations::Undo, mTransitionsUpgrade, mTransitionsStatic);
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionUpgradeItem::Apply() {
    Fields* fields = &mFactory.GetFields();
    ITransitionEvents* events = &mFactory.Events();
    Field* primary = &fields->Primary();
    const Game::Mechanics::Position position = Position;
    auto levels = mLevels;
    auto seq = Act::Sequence();
    Act::Action(seq, [=] {
        IItem* item = primary->GetItem(position);
        events->OnUpgradeStart(Operations::Apply, item);
        // The levels are noted as the act runs, for the steps below and for Undo: an item at level
        // 2 gives From 2 and To 3. Without an item both keep their values.
        if (item != nullptr) {
            levels->From = item->Level();
            levels->To = levels->From + 1;
        }
    });
    // Act::Factory makes the step when it is reached. The next step depends on that: built at
    // once, it would read levels->To before the action above had set it.
    Act::Factory(seq, [=] { return StateAct(primary->GetItem(position), States::MergeIn); });
    // The item takes the next level when this step starts.
    Act::Factory(
        seq, [=] { return StateAct(primary->GetItem(position), levels->To, States::MergeOut); });
    Act::Action(seq, [=] {
        fields->MoveToSecondary(position, position);
        events->OnUpgradeFinish(Operations::Apply, primary->GetItem(position));
    });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionUpgradeItem::Undo() {
    Fields* fields = &mFactory.GetFields();
    ITransitionEvents* events = &mFactory.Events();
    Field* primary = &fields->Primary();
    Field* secondary = &fields->Secondary();
    const Game::Mechanics::Position position = Position;
    IItem* item = primary->GetItem(position);
    auto seq = Act::Sequence();
    Act::Action(seq,
                [=] { events->OnUpgradeStart(Operations::Undo, secondary->GetItem(position)); });
    // Undo goes through Apply's two states backwards: MergeOut is taken back first, then the item
    // drops to From, so 3 becomes 2 again. Both acts take the item and From now, not when their
    // turn comes.
    Act::Insert(seq, StateAct(item, States::UndoMergeOut));
    Act::Insert(seq, StateAct(item, mLevels->From, States::UndoMergeIn));
    Act::Action(seq, [=] {
        fields->MoveToSecondary(position, position);
        events->OnUpgradeFinish(Operations::Undo, secondary->GetItem(position));
    });
    return seq;
}

}  // namespace Game::Mechanics
