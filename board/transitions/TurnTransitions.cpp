// The transitions of a turn: moves, merges, statics, the new item, the whole swipe, and the
// clearing at the end of a game.

#include <cassert>

#include "board/BoardSize.h"
#include "board/DirectionProcessor.h"
#include "board/TransitionsFactory.h"
#include "board/transitions/detail/TransitionSteps.h"
#include "framework/Extensions.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

using Frame::Act;
using Operations = TransitionOperations;
using States = IItem::States;
using Flows = IItemFactory::Flows;
using namespace TransitionSteps;

// ---- Factory ----------------------------------------------------------------------------------

std::shared_ptr<TransitionsFactory::TransitionDirection> TransitionsFactory::CreateDirection(
    Directions direction) const {
    // The swipe is planned in the constructor from Primary's levels as they are now, so the result
    // belongs to this board and must be applied before it changes.
    return std::make_shared<TransitionDirection>(*this, direction, LevelsOf(mFields->Primary()));
}

std::shared_ptr<TransitionsFactory::TransitionAppear> TransitionsFactory::CreateAppear(
    std::int32_t level) const {
    // No cell is given here: the act draws one from the empty cells when it first updates, not at
    // this call.
    return std::make_shared<TransitionAppear>(*this, level);
}

std::shared_ptr<TransitionsFactory::TransitionsDisappear> TransitionsFactory::CreateDisappear(
    float step) const {
    return std::make_shared<TransitionsDisappear>(*this, step);
}

// ---- Move -------------------------------------------------------------------------------------

namespace {

// Apply slides from `from` to `to`; undo is the same slide the other way.
std::shared_ptr<Frame::IAct> MoveSequence(Fields* fields, ITransitionEvents* events,
                                          Operations operation, Position from, Position to) {
    Field* primary = &fields->Primary();
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnMoveStart(operation, primary->GetItem(from)); });
    Act::Insert(seq, Slide(*primary, from, to, Flows::Forward));
    Act::Action(seq, [=] {
        // During the slide the item stays filed under from on Primary. The event and PlaceOnCell
        // both find it there, so they must come before MoveToSecondary takes it to the other
        // board.
        events->OnMoveFinish(operation, primary->GetItem(from));
        PlaceOnCell(*primary, from, to);
        fields->MoveToSecondary(from, to);
    });
    return seq;
}

}  // namespace

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionMove::Apply() {
    return MoveSequence(&mFactory.GetFields(), &mFactory.Events(), Operations::Apply, From, To);
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionMove::Undo() {
    // After Apply the item stands at To, so undo starts from there: a move from cell 3 to cell 0
    // is undone as a move from 0 to 3. The cells are already swapped, which is why MoveSequence
    // can keep Flows::Forward both ways.
    return MoveSequence(&mFactory.GetFields(), &mFactory.Events(), Operations::Undo, To, From);
}

// ---- Merge ------------------------------------------------------------------------------------

TransitionsFactory::TransitionMerge::TransitionMerge(const TransitionsFactory& factory,
                                                     std::array<Position, 2> from, Position to,
                                                     std::int32_t levelFrom)
    : mFields(&factory.GetFields()),
      mEvents(&factory.Events()),
      From(from),
      To(to),
      LevelFrom(levelFrom),
      LevelTo(levelFrom + 1) {}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionMerge::Apply() {
    // The members are copied into locals so that the lambdas capture these values and not this;
    // the running act then needs nothing from the transition object.
    Fields* fields = mFields;
    ITransitionEvents* events = mEvents;
    Field* primary = &fields->Primary();
    // The order of the pair matters: the item from From[0] survives and gains the level, while the
    // one from From[1] is absorbed and deleted at the end.
    const Position receiverCell = From[0];
    const Position mergedCell = From[1];
    const Position to = To;
    // The pointer is taken while the act is being built, because the level change further down is
    // built now too. The receiver must therefore be on its cell when Apply is called, not just
    // when the act runs.
    IItem* receiver = primary->GetItem(receiverCell);
    assert(receiver != nullptr && "a merge applies to the board it was built on");

    auto seq = Act::Sequence();
    Act::Action(seq, [=] {
        events->OnMergeStart(Operations::Apply,
                             {primary->GetItem(receiverCell), primary->GetItem(mergedCell)});
        // Both states are set before the slides start, so they are in force while the items
        // travel. Only the absorbed item gets the fading one.
        primary->SetItemState(receiverCell, States::MergeIn);
        primary->SetItemState(mergedCell, States::MergeInFade);
    });
    // Both slides start at offset 0, so the two items travel together, and the sequence goes on to
    // the unite event once the flow is done.
    auto slides = Act::Flow();
    Act::ToFlow(slides, 0.0f, Slide(*primary, receiverCell, to, Flows::Forward));
    Act::ToFlow(slides, 0.0f, Slide(*primary, mergedCell, to, Flows::Forward));
    Act::Insert(seq, slides);
    Act::Action(seq, [=] {
        events->OnMergeUnite(Operations::Apply,
                             {primary->GetItem(receiverCell), primary->GetItem(mergedCell)});
    });
    // The receiver takes its new level now and shows it on its own; the turn goes on.
    Act::Invoke(seq, StateAct(receiver, LevelTo, States::MergeOut));
    // The event finds the receiver under its old cell, so it comes before the move. The absorbed
    // item is deleted from Primary without being moved, which leaves one item for Secondary, at
    // to.
    Act::Action(seq, [=] {
        events->OnMergeFinish(Operations::Apply, {primary->GetItem(receiverCell)});
        PlaceOnCell(*primary, receiverCell, to);
        fields->MoveToSecondary(receiverCell, to);
        primary->DeleteItem(mergedCell);
    });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionMerge::Undo() {
    Fields* fields = mFields;
    ITransitionEvents* events = mEvents;
    Field* primary = &fields->Primary();
    Field* secondary = &fields->Secondary();
    const Position receiverCell = From[0];
    const Position mergedCell = From[1];
    const Position to = To;
    const std::int32_t levelFrom = LevelFrom;

    auto seq = Act::Sequence();
    // Undo starts from the single merged item, which Apply left at to. It is split on Secondary,
    // the board being filled, so the later lookups go there and use the two original cells.
    Act::Action(seq, [=] { events->OnMergeStart(Operations::Undo, {primary->GetItem(to)}); });
    Act::Insert(seq, StateAct(primary->GetItem(to), States::UndoMergeOut));
    Act::Action(seq, [=] {
        // The survivor must be on Secondary before its state can be set there. Both items get
        // levelFrom: a level 3 item made from two of level 2 splits into two of level 2 again.
        fields->MoveToSecondary(to, receiverCell);
        secondary->SetItemState(receiverCell, levelFrom, States::UndoMergeInFade);
        // A new item: the one merged in went back to the pool and may serve elsewhere now.
        secondary->CreateItem(mergedCell, to, levelFrom, States::UndoMergeIn);
        events->OnMergeUnite(Operations::Undo,
                             {secondary->GetItem(receiverCell), secondary->GetItem(mergedCell)});
    });
    // The items are already filed under their original cells but still have to travel there from
    // to. The cells are therefore given in the same order as in Apply, and Flows::Backward
    // reverses the travel.
    auto slides = Act::Flow();
    Act::ToFlow(slides, 0.0f, Slide(*secondary, receiverCell, to, Flows::Backward));
    Act::ToFlow(slides, 0.0f, Slide(*secondary, mergedCell, to, Flows::Backward));
    Act::Insert(seq, slides);
    Act::Action(seq, [=] {
        events->OnMergeFinish(Operations::Undo,
                              {secondary->GetItem(receiverCell), secondary->GetItem(mergedCell)});
    });
    return seq;
}

// ---- Static -----------------------------------------------------------------------------------

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionStatic::Carry(
    TransitionOperations operation) {
    Fields* fields = mFields;
    ITransitionEvents* events = mEvents;
    const Game::Mechanics::Position position = Position;
    // A single action with no animation. An item that stays put still has to be carried over,
    // since Secondary is filled item by item and would otherwise lack it.
    return Act::Action(Act::Sequence(), [=] {
        events->OnStaticStart(operation, fields->Primary().GetItem(position));
        fields->MoveToSecondary(position, position);
        events->OnStaticFinish(operation, fields->Primary().GetItem(position));
    });
}

// ---- Appear -----------------------------------------------------------------------------------

TransitionsFactory::TransitionAppear::CreateItemAct::CreateItemAct(
    Field& field, std::int32_t level, IItem::States state,
    std::optional<Game::Mechanics::Position> position, ItemCreated onItemCreated)
    : mField(&field),
      mLevel(level),
      mState(state),
      mOnItemCreated(std::move(onItemCreated)),
      mPosition(position) {}

// The first update creates the item and starts its animation; later updates just pass through to
// that animation until it is done. After that, or after finding no free cell, further calls do
// nothing.
void TransitionsFactory::TransitionAppear::CreateItemAct::OnUpdate() {
    if (mIsDone) {
        return;
    }
    if (mAnimationAct != nullptr) {
        mAnimationAct->OnUpdate();
        mIsDone = mAnimationAct->IsDone();
        return;
    }
    // A position given beforehand is used as it is. Otherwise the draw waits for this first
    // update, so it sees the field as the steps before it left it, not as it was when the act was
    // built.
    if (!mPosition) {
        mPosition = mField->GetPositionRandomEmpty();
    }
    if (!mPosition) {
        // The field is full: nothing to place.
        mIsDone = true;
        return;
    }
    IItem* item = mField->CreateItem(*mPosition);
    mAnimationAct = item->SetStateAct(mLevel, mState);
    // The animation gets its first update in the same call that creates the item, so the item does
    // not wait a round for its state. A state that finishes at once also finishes this act here.
    mAnimationAct->OnUpdate();
    mIsDone = mAnimationAct->IsDone();
    // This is reached once, in the update that creates the item, because later updates return
    // earlier. When no free cell is found it is not called, and the caller's position stays unset.
    if (mOnItemCreated) {
        mOnItemCreated(item, *mPosition);
    }
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionAppear::Apply() {
    ITransitionEvents* events = &mFactory.Events();
    Field* secondary = &mFactory.GetFields().Secondary();
    // The chosen cell is shared with the act, which may outlive this transition.
    auto chosen = mPosition;
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnAppearStart(Operations::Apply, nullptr); });
    // A cell known from a restored step or from an earlier Apply is passed in and used again.
    // Otherwise the callback writes the drawn cell back through chosen, where the finish event,
    // Undo and StepFrom can read it.
    Act::Invoke(seq,
                std::make_shared<CreateItemAct>(
                    *secondary, Level, States::Appear, *mPosition,
                    [chosen](IItem*, Game::Mechanics::Position position) { *chosen = position; }));
    Act::Action(seq,
                [=] { events->OnAppearFinish(Operations::Apply, secondary->GetItem(*chosen)); });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionAppear::Undo() {
    // Without a cell no item was placed, either because the act has not run or because the field
    // was full. There is nothing to take back, so the sequence does nothing and raises no events.
    if (!mPosition->has_value()) {
        return Act::Action(Act::Sequence(), {});
    }
    ITransitionEvents* events = &mFactory.Events();
    Field* primary = &mFactory.GetFields().Primary();
    const Game::Mechanics::Position position = **mPosition;
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnAppearStart(Operations::Undo, primary->GetItem(position)); });
    Act::Insert(seq, StateAct(primary->GetItem(position), Level, States::Disappear));
    Act::Action(seq, [=] {
        primary->DeleteItem(position);
        events->OnAppearFinish(Operations::Undo, nullptr);
    });
    return seq;
}

// ---- Direction --------------------------------------------------------------------------------

TransitionsFactory::TransitionDirection::TransitionDirection(
    const TransitionsFactory& factory, Directions direction, const BoardLevels& before,
    std::optional<Game::Mechanics::Position> appear)
    : mFactory(factory), mDirection(direction), mBefore(before) {
    using InfoTypes = DirectionProcessor::InfoTypes;
    // The records come from before and not from the live field, so a restored turn is rebuilt from
    // the board it was first played on. A merge record has two source cells; moves and statics use
    // just the first.
    const auto records = DirectionProcessor().Process(before, direction);
    for (const auto& record : records) {
        switch (record.Type()) {
            case InfoTypes::Merge:
                mTransitionsMerge.push_back(std::make_shared<TransitionMerge>(
                    factory,
                    std::array<Game::Mechanics::Position, 2>{record.From()[0], record.From()[1]},
                    record.To(), record.LevelFrom()));
                break;
            case InfoTypes::Move:
                mTransitionsMove.push_back(
                    std::make_shared<TransitionMove>(factory, record.From()[0], record.To()));
                break;
            case InfoTypes::Static:
                mTransitionsStatic.push_back(
                    std::make_shared<TransitionStatic>(factory, record.From()[0]));
                break;
        }
    }
    // Every new item of a turn starts at level 0.
    mTransitionsAppear.push_back(std::make_shared<TransitionAppear>(factory, 0, appear));
    // A swipe that yields nothing but statics changes nothing and does not count as a turn. The
    // appear transition is left out of the test because it is added in any case.
    mIsApplicable = !mTransitionsMove.empty() || !mTransitionsMerge.empty();
}

std::optional<BoardStepFrom> TransitionsFactory::TransitionDirection::StepFrom() const {
    // The constructor puts exactly one transition into this list, a TransitionAppear, so front()
    // has an element and the cast holds.
    const auto& appear = static_cast<const TransitionAppear&>(*mTransitionsAppear.front());
    const auto cell = appear.Position();
    // Until the act has placed the new item its cell may be unknown, and EmptyCell stands in for
    // it. Restore needs a real cell, so a step meant for it has to be taken after that.
    return BoardStepFrom{{BoardStep::Kinds::Turn, mDirection,
                          cell ? static_cast<std::int32_t>(CellIndex(*cell)) : EmptyCell},
                         mBefore};
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDirection::Apply() {
    ITransitionEvents* events = &mFactory.Events();
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnTransitionStart(Operations::Apply); });
    Act::Insert(seq, Together(Operations::Apply,
                              {&mTransitionsMove, &mTransitionsMerge, &mTransitionsStatic}));
    // Only once the board has settled, so the new item lands on the finished board.
    Act::Insert(seq, Together(Operations::Apply, {&mTransitionsAppear}));
    Act::Action(seq, [=] { events->OnTransitionFinish(Operations::Apply); });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionDirection::Undo() {
    ITransitionEvents* events = &mFactory.Events();
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnTransitionStart(Operations::Undo); });
    // The reverse of Apply: the new item goes first, since it may stand on a cell that another
    // item returns to. If an item moved from cell 3 to 0 and the new one appeared at 3, then 3
    // must be free before the move is undone.
    Act::Insert(seq, Together(Operations::Undo, {&mTransitionsAppear}));
    Act::Insert(seq, Together(Operations::Undo,
                              {&mTransitionsMove, &mTransitionsMerge, &mTransitionsStatic}));
    Act::Action(seq, [=] { events->OnTransitionFinish(Operations::Undo); });
    return seq;
}

// ---- Disappear --------------------------------------------------------------------------------

float TransitionsFactory::TransitionsDisappear::Offset(std::size_t k, std::size_t count,
                                                       float step) {
    // A full board goes row by row, one wave per row.
    constexpr auto side = static_cast<std::size_t>(BoardSize);
    // k is a place in the shuffled list that Apply builds. With a side of 4 and 16 items, entries
    // 4 to 7 share wave 1 and start after one step; with 15 items, entry 5 is a wave of its own
    // and starts after five.
    const std::size_t wave = count == side * side ? k / side : k;
    return static_cast<float>(wave) * step;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionsDisappear::Apply() {
    ITransitionEvents* events = &mFactory.Events();
    const Field& primary = mFactory.GetFields().Primary();
    ITransitionEvents::Items items;
    for (const Game::Mechanics::Position position : primary.GetItemsPositions()) {
        items.push_back(primary.GetItem(position));
    }
    // The list is shuffled before the flow is built and before the lambdas copy it, so the events
    // name the items in the order in which they start to disappear.
    Frame::Extensions::RandomizeOrder(items);

    auto flow = Act::Flow();
    for (std::size_t k = 0; k < items.size(); ++k) {
        Act::ToFlow(flow, Offset(k, items.size(), mStep), items[k]->SetStateAct(States::Disappear));
    }
    auto seq = Act::Sequence();
    Act::Action(seq, [=] { events->OnTransitionStart(Operations::Apply); });
    Act::Action(seq, [=] { events->OnDisappearStart(Operations::Apply, items); });
    Act::Insert(seq, flow);
    Act::Action(seq, [=] { events->OnDisappearFinish(Operations::Apply, items); });
    Act::Action(seq, [=] { events->OnTransitionFinish(Operations::Apply); });
    return seq;
}

std::shared_ptr<Frame::IAct> TransitionsFactory::TransitionsDisappear::Undo() {
    // Clearing the board cannot be taken back: the sequence is empty, and unlike Apply it raises
    // no events.
    return Act::Sequence();
}

}  // namespace Game::Mechanics
