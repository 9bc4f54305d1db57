#pragma once

// What the board rules ask of the board on screen. The fields hold the on-screen items
// themselves and the transitions animate them, but the rules sit below the presentation: the
// presentation's Item, Grid and ItemFactory implement these faces, and the board sees nothing
// else of them.

#include <cstdint>
#include <memory>

#include "board/Position.h"
#include "engine/core/Math.h"
#include "sequencer/Easings.h"
#include "sequencer/IAct.h"

namespace Game::Mechanics {

class Field;

// An artifact on screen. Its level is the board's level for the cell that holds it.
class IItem {
public:
    // Each member's name is also the name of the animator state it plays.
    enum class States : std::int32_t {
        Idle = 0,
        Appear = 1,
        Disappear = 2,
        MergeIn = 3,
        MergeInFast = 4,
        MergeInFade = 5,
        MergeOut = 6,
        UndoMergeIn = 7,
        UndoMergeInFast = 8,
        UndoMergeInFade = 9,
        UndoMergeOut = 10,
        Disappeared = 11,
    };

    virtual ~IItem() = default;

    virtual std::int32_t Level() const = 0;
    // Points a merge into the current level earns.
    virtual std::int32_t Score() const = 0;
    // Out-of-range levels are clamped into the catalogue.
    virtual void SetLevel(std::int32_t level) = 0;
    // Plays at once, without waiting.
    virtual void SetState(States state) = 0;
    virtual void SetState(std::int32_t level, States state) = 0;
    // Acts that play the state and wait for it; the level changes when the act starts to run.
    virtual std::shared_ptr<Frame::IAct> SetStateAct(States state) = 0;
    virtual std::shared_ptr<Frame::IAct> SetStateAct(std::int32_t level, States state) = 0;

    virtual Engine::Vector3 WorldPosition() const = 0;
    virtual void SetWorldPosition(Engine::Vector3 position) = 0;
    // The whole item's opacity over what its states show (1 opaque): a slide under reduced
    // motion fades the item out and back in instead of moving it.
    virtual void SetFade(float alpha) = 0;
};

// The board's cells on screen.
class IGrid {
public:
    virtual ~IGrid() = default;

    // Cells per side.
    virtual std::int32_t Size() const = 0;
    virtual Engine::Vector3 GetCellPosition(Position position) const = 0;
    // Marks a cell as a booster target; a cell outside the board is ignored.
    virtual void SetClickableState(bool isClickable, std::int32_t x, std::int32_t y) = 0;
};

// Makes and takes back the items on screen (pooled), and slides them between cells.
class IItemFactory {
public:
    enum class Flows : std::int32_t {
        // From the from cell's place to the to cell's place.
        Forward = 0,
        // From the to cell's place back to the from cell's place, ending exactly on it.
        Backward = 1,
    };

    virtual ~IItemFactory() = default;

    // An item of level 0, active, at the place of that cell.
    virtual IItem* Create(Position position) = 0;
    // Back to the pool; the item is hidden.
    virtual void Delete(IItem* item) = 0;
    // The act that slides the item that field holds at from, over time seconds along ease.
    virtual std::shared_ptr<Frame::IAct> MoveItem(Field& field, Position from, Position to,
                                                  float time, Frame::Easings::Ease ease,
                                                  Flows flow) = 0;
};

}  // namespace Game::Mechanics
