#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardView.h"
#include "board/Position.h"
#include "engine/core/Math.h"

namespace Game::Mechanics {

// One board state: which on-screen item stands in each cell. There is no separate numeric
// board; a cell's level is its item's level. A field owns no items: the same item may be held
// by both fields of a pair while a turn is built, and only the factory makes and takes back
// items. Coordinates are not checked (debug builds assert): they come from the model or the
// grid. Whole-board scans run x outer, y inner, both ascending.
class Field {
public:
    // The size is the grid's, read once.
    Field(IGrid& grid, IItemFactory& factory);

    std::int32_t SizeX() const { return mSize; }
    std::int32_t SizeY() const { return mSize; }

    IItem* GetItem(Position position) const { return mField[Index(position.x, position.y)]; }
    IItem* GetItem(std::int32_t x, std::int32_t y) const { return mField[Index(x, y)]; }
    // None for no position.
    IItem* GetItem(std::optional<Position> position) const;
    // Stores the reference (or none); the previous occupant is left as it is.
    void SetItem(Position position, IItem* item) { mField[Index(position.x, position.y)] = item; }
    void SetItem(std::int32_t x, std::int32_t y, IItem* item) { mField[Index(x, y)] = item; }
    bool HasItem(Position position) const { return GetItem(position) != nullptr; }
    bool HasItem(std::int32_t x, std::int32_t y) const { return GetItem(x, y) != nullptr; }
    bool IsEmpty(std::int32_t x, std::int32_t y) const { return GetItem(x, y) == nullptr; }

    // Nothing for an empty cell.
    void SetItemState(Position position, IItem::States state);
    void SetItemState(Position position, std::int32_t level, IItem::States state);

    // A new item at the cell's place, stored in the cell.
    IItem* CreateItem(Position position);
    // A new item shown at gridPosition's place with that level and state, stored in the cell
    // fieldPosition: an undo that brings an item back from another cell.
    IItem* CreateItem(Position fieldPosition, Position gridPosition, std::int32_t level,
                      IItem::States state);
    // The item goes back to the factory and the cell empties; nothing for an empty cell.
    void DeleteItem(Position position) { DeleteItem(position.x, position.y); }
    void DeleteItem(std::int32_t x, std::int32_t y);
    // Empties every cell; the items stay on screen.
    void Clear();
    // DeleteItem on every cell.
    void Delete();

    Engine::Vector3 GetCellPosition(Position position) const;
    void SetClickableState(bool isClickable, Position position);

    // A uniformly drawn empty cell; none when the board is full.
    std::optional<Position> GetPositionRandomEmpty() const;
    // Whether some swipe would change the board.
    bool IsMoveAvailable() const;
    // The item of the highest level; on a tie the first in scan order. None on an empty board.
    IItem* GetTopItem() const;
    // The top item's level; 0 on an empty board.
    std::int32_t GetItemLevel() const;
    std::vector<Position> GetItemsPositions() const;
    std::vector<Position> GetPositions() const;

    IItemFactory& Factory() const { return *mFactory; }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        assert(x >= 0 && x < mSize && y >= 0 && y < mSize && "a cell outside the board");
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(mSize) +
               static_cast<std::size_t>(y);
    }

    IGrid* mGrid;
    IItemFactory* mFactory;
    std::int32_t mSize;
    // [x * size + y]
    std::vector<IItem*> mField;
};

}  // namespace Game::Mechanics
