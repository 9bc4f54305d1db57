/*
 * Holds one board state as a flat array of item pointers and answers questions about it, such as
 * which cells are empty or whether a move is left. Items are made and returned through the
 * factory, with the cell updated afterwards, while cell places and clickability are passed on to
 * the grid. The pointers are not owned, so another field holding the same item is not told when it
 * is returned.
 */
#include "board/Field.h"

#include <cassert>

#include "framework/Extensions.h"

namespace Game::Mechanics {

Field::Field(IGrid& grid, IItemFactory& factory)
    : mGrid(&grid), mFactory(&factory), mSize(grid.Size()) {
    assert(mSize >= 0 && "a grid has no negative size");
    // Both factors are widened before multiplying, so the product is formed in size_t; a size of 4
    // gives 16 null cells.
    mField.assign(static_cast<std::size_t>(mSize) * static_cast<std::size_t>(mSize), nullptr);
}

IItem* Field::GetItem(std::optional<Position> position) const {
    return position ? GetItem(*position) : nullptr;
}

void Field::SetItemState(Position position, IItem::States state) {
    if (IItem* item = GetItem(position)) {
        item->SetState(state);
    }
}

void Field::SetItemState(Position position, std::int32_t level, IItem::States state) {
    if (IItem* item = GetItem(position)) {
        item->SetLevel(level);
        item->SetState(state);
    }
}

IItem* Field::CreateItem(Position position) {
    IItem* item = mFactory->Create(position);
    SetItem(position, item);
    return item;
}

// A previous occupant of fieldPosition is overwritten without going back to the factory, so
// someone else must still hold it if it is to be returned.
IItem* Field::CreateItem(Position fieldPosition, Position gridPosition, std::int32_t level,
                         IItem::States state) {
    IItem* item = mFactory->Create(gridPosition);
    item->SetLevel(level);
    item->SetState(state);
    SetItem(fieldPosition, item);
    return item;
}

void Field::DeleteItem(std::int32_t x, std::int32_t y) {
    if (IItem* item = GetItem(x, y)) {
        mFactory->Delete(item);
        // Only this field's cell is emptied; another field sharing the item keeps its pointer and
        // must drop it without deleting it again.
        SetItem(x, y, nullptr);
    }
}

void Field::Clear() {
    std::fill(mField.begin(), mField.end(), nullptr);
}

void Field::Delete() {
    for (std::int32_t x = 0; x < mSize; ++x) {
        for (std::int32_t y = 0; y < mSize; ++y) {
            DeleteItem(x, y);
        }
    }
}

Engine::Vector3 Field::GetCellPosition(Position position) const {
    return mGrid->GetCellPosition(position);
}

void Field::SetClickableState(bool isClickable, Position position) {
    mGrid->SetClickableState(isClickable, position.x, position.y);
}

std::optional<Position> Field::GetPositionRandomEmpty() const {
    std::vector<Position> empty;
    for (std::int32_t x = 0; x < mSize; ++x) {
        for (std::int32_t y = 0; y < mSize; ++y) {
            if (IsEmpty(x, y)) {
                empty.emplace_back(x, y);
            }
        }
    }
    // A full board leaves here, before the draw, which needs at least one candidate.
    if (empty.empty()) {
        return std::nullopt;
    }
    return Frame::Extensions::GetRandom(empty);
}

bool Field::IsMoveAvailable() const {
    for (const IItem* item : mField) {
        if (item == nullptr) {
            return true;
        }
    }
    // The scan above has already returned if a cell was empty, so neighbours can be dereferenced
    // without null checks. x stops one short of the edge: on size 4 it runs from 0 to 2, and the
    // last pair is columns 2 and 3.
    for (std::int32_t y = 0; y < mSize; ++y) {
        for (std::int32_t x = 0; x + 1 < mSize; ++x) {
            if (GetItem(x, y)->Level() == GetItem(x + 1, y)->Level()) {
                return true;
            }
        }
    }
    for (std::int32_t x = 0; x < mSize; ++x) {
        for (std::int32_t y = 0; y + 1 < mSize; ++y) {
            if (GetItem(x, y)->Level() == GetItem(x, y + 1)->Level()) {
                return true;
            }
        }
    }
    return false;
}

IItem* Field::GetTopItem() const {
    IItem* top = nullptr;
    for (IItem* item : mField) {
        // Strictly higher only: on a tie the first in scan order stays.
        if (item != nullptr && (top == nullptr || item->Level() > top->Level())) {
            top = item;
        }
    }
    return top;
}

// A top item of level 0 gives the same answer as an empty board; GetTopItem tells the two apart.
std::int32_t Field::GetItemLevel() const {
    const IItem* top = GetTopItem();
    return top != nullptr ? top->Level() : 0;
}

std::vector<Position> Field::GetItemsPositions() const {
    std::vector<Position> positions;
    for (std::int32_t x = 0; x < mSize; ++x) {
        for (std::int32_t y = 0; y < mSize; ++y) {
            if (HasItem(x, y)) {
                positions.emplace_back(x, y);
            }
        }
    }
    return positions;
}

std::vector<Position> Field::GetPositions() const {
    std::vector<Position> positions;
    positions.reserve(mField.size());
    for (std::int32_t x = 0; x < mSize; ++x) {
        for (std::int32_t y = 0; y < mSize; ++y) {
            positions.emplace_back(x, y);
        }
    }
    return positions;
}

}  // namespace Game::Mechanics
