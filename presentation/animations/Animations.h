#pragma once

#include <cstdint>
#include <memory>

#include "board/BoardView.h"
#include "board/Position.h"
#include "sequencer/Easings.h"
#include "sequencer/IAct.h"

namespace Game::Mechanics {

class Field;

// The slide of one item between two cells' places, used forwards by a move and backwards by its
// undo.
class Animations {
public:
    using Flows = IItemFactory::Flows;

    // Moves the item that the field holds at from between the places of the cells from and to.
    // The easing's value is the share of time still left, so a forward slide eased by E follows
    // 1 − E(1 − elapsed share). A backward slide ends exactly on from's place; a forward one
    // keeps the place of its last frame (the transition that runs it places the item finally).
    // Under reduced motion the item goes through no place between: it fades out where it
    // starts over the first half of the time and in where it ends over the second.
    class AnimatorMoveSingle final : public Frame::IAct {
    public:
        AnimatorMoveSingle(Field& currentField, Position from, Position to, float time,
                           Frame::Easings::Ease ease, Flows flow);

        bool IsDone() const override { return mIsDone; }
        void OnUpdate() override;

    private:
        float mTimeCurrent;
        Frame::Easings::Function mEasing;
        Field* mCurrentField;
        float mTime;
        Flows mFlow;
        Position mFrom;
        Position mTo;
        bool mIsDone = false;
    };

    Animations() = delete;

    static std::shared_ptr<Frame::IAct> MoveItem(Field& currentFrom, Position from, Position to,
                                                 float time, Frame::Easings::Ease ease, Flows flow);
};

}  // namespace Game::Mechanics
