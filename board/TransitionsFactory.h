#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardView.h"
#include "board/Fields.h"
#include "board/ITransition.h"
#include "board/Position.h"

namespace Game::Mechanics {

// Builds the board's transitions: a swipe, one new item, the clearing at the end of a game and
// the boosters' changes. The factory is two references and is copied into what it builds; the
// fields and the listener must outlive every transition built (the level owns both).
class TransitionsFactory {
public:
    class TransitionMove;
    class TransitionMerge;
    class TransitionStatic;
    class TransitionAppear;
    class TransitionDirection;
    class TransitionsDisappear;
    class TransitionDestroy;
    class TransitionDestroyItem;
    class TransitionUpgrade;
    class TransitionUpgradeItem;

    // Every slide of a turn, and of its undo.
    static constexpr float MoveTime = 0.6f;
    static constexpr Frame::Easings::Ease MoveEase = Frame::Easings::Ease::EaseInCubic;

    TransitionsFactory(Fields& fields, ITransitionEvents& events)
        : mFields(&fields), mEvents(&events) {}

    Fields& GetFields() const { return *mFields; }
    ITransitionEvents& Events() const { return *mEvents; }

    std::shared_ptr<TransitionDirection> CreateDirection(Directions direction) const;
    // No cell yet: one is drawn among the empty cells when it is applied.
    std::shared_ptr<TransitionAppear> CreateAppear(std::int32_t level) const;
    std::shared_ptr<TransitionsDisappear> CreateDisappear(float step) const;
    std::shared_ptr<TransitionDestroy> CreateDestroy(Position position) const;
    std::shared_ptr<TransitionUpgrade> CreateUpgrade(Position position) const;
    // The transition of a saved step as it was when applied on the board before it, ready to
    // be undone on the board after it. The step must follow that board (see ApplyStep).
    std::shared_ptr<ITransition> Restore(const BoardStepFrom& step) const;

private:
    Fields* mFields;
    ITransitionEvents* mEvents;
};

// ---- Turn -------------------------------------------------------------------------------------

class TransitionsFactory::TransitionMove final : public ITransition {
public:
    TransitionMove(const TransitionsFactory& factory, Position from, Position to)
        : mFactory(factory), From(from), To(to) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;

private:
    TransitionsFactory mFactory;

public:
    const Position From;
    const Position To;
};

class TransitionsFactory::TransitionMerge final : public ITransition {
public:
    // from: the receiver's start cell, then the merged-in item's; both of levelFrom.
    TransitionMerge(const TransitionsFactory& factory, std::array<Position, 2> from, Position to,
                    std::int32_t levelFrom);

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;

private:
    Fields* mFields;
    ITransitionEvents* mEvents;

public:
    const std::array<Position, 2> From;
    const Position To;
    const std::int32_t LevelFrom;
    const std::int32_t LevelTo;
};

class TransitionsFactory::TransitionStatic final : public ITransition {
public:
    TransitionStatic(const TransitionsFactory& factory, Game::Mechanics::Position position)
        : mFields(&factory.GetFields()), mEvents(&factory.Events()), Position(position) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override { return Carry(TransitionOperations::Apply); }
    std::shared_ptr<Frame::IAct> Undo() override { return Carry(TransitionOperations::Undo); }

private:
    std::shared_ptr<Frame::IAct> Carry(TransitionOperations operation);

    Fields* mFields;
    ITransitionEvents* mEvents;

public:
    const Game::Mechanics::Position Position;
};

class TransitionsFactory::TransitionAppear final : public ITransition {
public:
    // Places a new item in a field and plays its state: in the given cell, or in a random
    // empty one, or nowhere when the field is full. Done when the state has played.
    class CreateItemAct final : public Frame::IAct {
    public:
        using ItemCreated = std::function<void(IItem* item, Game::Mechanics::Position position)>;

        CreateItemAct(Field& field, std::int32_t level, IItem::States state,
                      std::optional<Game::Mechanics::Position> position,
                      ItemCreated onItemCreated = {});

        bool IsDone() const override { return mIsDone; }
        void OnUpdate() override;

    private:
        Field* mField;
        std::int32_t mLevel;
        IItem::States mState;
        ItemCreated mOnItemCreated;
        std::optional<Game::Mechanics::Position> mPosition;
        std::shared_ptr<Frame::IAct> mAnimationAct;
        bool mIsDone = false;
    };

    // With a cell, the item goes there (a step rebuilt from a saved game).
    TransitionAppear(const TransitionsFactory& factory, std::int32_t level,
                     std::optional<Game::Mechanics::Position> cell = std::nullopt)
        : mFactory(factory),
          mPosition(std::make_shared<std::optional<Game::Mechanics::Position>>(cell)),
          Level(level) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;

    // The cell the item went to; none until applied, and none after an apply on a full field.
    std::optional<Game::Mechanics::Position> Position() const { return *mPosition; }

private:
    TransitionsFactory mFactory;
    // Shared with the apply act, which records the cell it chose.
    std::shared_ptr<std::optional<Game::Mechanics::Position>> mPosition;

public:
    const std::int32_t Level;
};

// A whole swipe: the moves, merges and statics the solver found, then one new level-0 item.
class TransitionsFactory::TransitionDirection final : public ITransition {
public:
    // Solved on the board before; the new item goes to appear, or to a random empty cell.
    TransitionDirection(const TransitionsFactory& factory, Directions direction,
                        const BoardLevels& before,
                        std::optional<Game::Mechanics::Position> appear = std::nullopt);

    // Something moves or merges.
    bool IsApplicable() const override { return mIsApplicable; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;
    std::optional<BoardStepFrom> StepFrom() const override;

    const std::vector<std::shared_ptr<ITransition>>& Merges() const { return mTransitionsMerge; }
    const std::vector<std::shared_ptr<ITransition>>& Moves() const { return mTransitionsMove; }
    const std::vector<std::shared_ptr<ITransition>>& Statics() const { return mTransitionsStatic; }
    const std::vector<std::shared_ptr<ITransition>>& Appears() const { return mTransitionsAppear; }

private:
    TransitionsFactory mFactory;
    std::vector<std::shared_ptr<ITransition>> mTransitionsMerge;
    std::vector<std::shared_ptr<ITransition>> mTransitionsMove;
    std::vector<std::shared_ptr<ITransition>> mTransitionsStatic;
    std::vector<std::shared_ptr<ITransition>> mTransitionsAppear;
    Directions mDirection;
    BoardLevels mBefore;
    bool mIsApplicable = false;
};

// The end-of-game clearing: every item of Primary plays its disappearance, in random order and
// step seconds apart (four waves of four on a full board). The fields are left as they are.
class TransitionsFactory::TransitionsDisappear final : public ITransition {
public:
    TransitionsDisappear(const TransitionsFactory& factory, float step)
        : mFactory(factory), mStep(step) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    // Nothing to take back.
    std::shared_ptr<Frame::IAct> Undo() override;

    // When item k of count (in the shuffled order) starts.
    static float Offset(std::size_t k, std::size_t count, float step);

private:
    TransitionsFactory mFactory;
    float mStep;
};

// ---- Boosters -----------------------------------------------------------------------------------

// Destroy: the chosen cell's item goes, every other item is carried over.
class TransitionsFactory::TransitionDestroy final : public ITransition {
public:
    TransitionDestroy(const TransitionsFactory& factory, Game::Mechanics::Position position,
                      const BoardLevels& before);

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;
    std::optional<BoardStepFrom> StepFrom() const override;

    const std::vector<std::shared_ptr<ITransition>>& Destroys() const {
        return mTransitionsDestroy;
    }
    const std::vector<std::shared_ptr<ITransition>>& Statics() const { return mTransitionsStatic; }

private:
    ITransitionEvents* mEvents;
    std::vector<std::shared_ptr<ITransition>> mTransitionsDestroy;
    std::vector<std::shared_ptr<ITransition>> mTransitionsStatic;
    BoardStepFrom mStep;
};

class TransitionsFactory::TransitionDestroyItem final : public ITransition {
public:
    // level: the item's, as the board before tells it.
    TransitionDestroyItem(const TransitionsFactory& factory, Game::Mechanics::Position position,
                          std::int32_t level)
        : mFactory(factory), mLevel(std::make_shared<std::int32_t>(level)), Position(position) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;

    // The removed item's level.
    std::int32_t Level() const { return *mLevel; }

private:
    TransitionsFactory mFactory;
    // Written again by the apply act, from the item itself.
    std::shared_ptr<std::int32_t> mLevel;

public:
    const Game::Mechanics::Position Position;
};

// Upgrade: the chosen cell's item rises one level, every other item is carried over.
class TransitionsFactory::TransitionUpgrade final : public ITransition {
public:
    TransitionUpgrade(const TransitionsFactory& factory, Game::Mechanics::Position position,
                      const BoardLevels& before);

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;
    std::optional<BoardStepFrom> StepFrom() const override;

    const std::vector<std::shared_ptr<ITransition>>& Upgrades() const {
        return mTransitionsUpgrade;
    }
    const std::vector<std::shared_ptr<ITransition>>& Statics() const { return mTransitionsStatic; }

private:
    ITransitionEvents* mEvents;
    std::vector<std::shared_ptr<ITransition>> mTransitionsUpgrade;
    std::vector<std::shared_ptr<ITransition>> mTransitionsStatic;
    BoardStepFrom mStep;
};

class TransitionsFactory::TransitionUpgradeItem final : public ITransition {
public:
    // level: the item's, as the board before tells it.
    TransitionUpgradeItem(const TransitionsFactory& factory, Game::Mechanics::Position position,
                          std::int32_t level)
        : mFactory(factory),
          mLevels(std::make_shared<Levels>(Levels{level, level + 1})),
          Position(position) {}

    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override;
    std::shared_ptr<Frame::IAct> Undo() override;

    // Set again when the apply act runs, from the item itself.
    std::int32_t LevelFrom() const { return mLevels->From; }
    std::int32_t LevelTo() const { return mLevels->To; }

private:
    struct Levels {
        std::int32_t From = 0;
        std::int32_t To = 0;
    };

    TransitionsFactory mFactory;
    std::shared_ptr<Levels> mLevels;

public:
    const Game::Mechanics::Position Position;
};

}  // namespace Game::Mechanics
