#pragma once

#include <memory>

#include "board/Field.h"

namespace Game::Mechanics {

// The pair every turn is built on: Primary shows the board, a turn (or its undo) places the
// items of the next board into Secondary, and then the two are exchanged.
class Fields {
public:
    // Two new fields over the same grid and factory, which must outlive them.
    Fields(IGrid& grid, IItemFactory& factory);

    Field& Primary() const { return *mPrimary; }
    Field& Secondary() const { return *mSecondary; }
    // The field objects themselves, for callers that must keep the one that was current.
    const std::shared_ptr<Field>& PrimaryField() const { return mPrimary; }
    const std::shared_ptr<Field>& SecondaryField() const { return mSecondary; }
    void SetPrimary(std::shared_ptr<Field> field);
    void SetSecondary(std::shared_ptr<Field> field);

    // Secondary[to] = Primary[from]; Primary keeps its reference.
    void MoveToSecondary(Position from, Position to);
    void Exchange();
    // Every item of both fields back to the pool; one held by both goes back once.
    void Delete();

private:
    std::shared_ptr<Field> mPrimary;
    std::shared_ptr<Field> mSecondary;
};

}  // namespace Game::Mechanics
