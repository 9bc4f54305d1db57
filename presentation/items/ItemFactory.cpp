/*
 * Hands out pooled items dressed at level 0 and takes them back, keeping a set of those currently
 * out. Create adds to that set and Delete removes from it; MoveItem only forwards and touches
 * neither pool nor set.
 */
#include "presentation/items/ItemFactory.h"

#include <cassert>

#include "engine/core/Log.h"
#include "presentation/animations/Animations.h"

namespace Game::Mechanics {

ItemFactory::ItemFactory(const Item& item, const IGrid& grid,
                         const Providers::IProviderList<Providers::ItemModel>& items)
    : mItem(&item), mGrid(&grid), mItems(&items) {}

Item* ItemFactory::Create(Position position) {
    Item* item = mItemsPool.Create(mItem, mGrid->GetCellPosition(position));
    item->Initialize(*mItems);
    mLive.insert(item);
    return item;
}

void ItemFactory::Delete(IItem* item) {
    auto* instance = dynamic_cast<Item*>(item);
    // The cast yields null for a null pointer or another IItem type, and erase returns 0 on a
    // second Delete. The return still guards the pool where assert is compiled out.
    if (instance == nullptr || mLive.erase(instance) == 0) {
        Engine::Log::Error("[ItemFactory.Delete] The item is not out of this factory's pool");
        assert(false && "an item goes back to the pool it came from, once");
        return;
    }
    mItemsPool.Destroy(instance);
}

std::shared_ptr<Frame::IAct> ItemFactory::MoveItem(Field& field, Position from, Position to,
                                                   float time, Frame::Easings::Ease ease,
                                                   Flows flow) {
    return Animations::MoveItem(field, from, to, time, ease, flow);
}

}  // namespace Game::Mechanics
