#include "board/Fields.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace Game::Mechanics {

Fields::Fields(IGrid& grid, IItemFactory& factory)
    : mPrimary(std::make_shared<Field>(grid, factory)),
      mSecondary(std::make_shared<Field>(grid, factory)) {}

void Fields::SetPrimary(std::shared_ptr<Field> field) {
    assert(field != nullptr && "the pair always holds two fields");
    mPrimary = std::move(field);
}

void Fields::SetSecondary(std::shared_ptr<Field> field) {
    assert(field != nullptr && "the pair always holds two fields");
    mSecondary = std::move(field);
}

void Fields::MoveToSecondary(Position from, Position to) {
    mSecondary->SetItem(to, mPrimary->GetItem(from));
}

void Fields::Exchange() {
    std::swap(mPrimary, mSecondary);
}

void Fields::Delete() {
    std::vector<const IItem*> deleted;
    for (const Position position : mPrimary->GetItemsPositions()) {
        deleted.push_back(mPrimary->GetItem(position));
    }
    mPrimary->Delete();
    // Secondary mostly holds the same items as Primary (the board before the last exchange);
    // those are already back in the pool and must not go back twice.
    for (const Position position : mSecondary->GetItemsPositions()) {
        if (std::find(deleted.begin(), deleted.end(), mSecondary->GetItem(position)) !=
            deleted.end()) {
            mSecondary->SetItem(position, nullptr);
        } else {
            deleted.push_back(mSecondary->GetItem(position));
            mSecondary->DeleteItem(position);
        }
    }
}

}  // namespace Game::Mechanics
