#pragma once

#include <cstddef>
#include <unordered_set>

#include "board/BoardView.h"
#include "board/IProviderList.h"
#include "board/ItemModel.h"
#include "framework/utils/ObjectPool.h"
#include "presentation/items/Item.h"

namespace Game::Mechanics {

// Makes the board's items from the item template through a pool and takes them back. Items
// are placed at the world position of a grid cell.
class ItemFactory final : public IItemFactory {
public:
    // The template, the grid and the catalogue must outlive the factory.
    ItemFactory(const Item& item, const IGrid& grid,
                const Providers::IProviderList<Providers::ItemModel>& items);

    // A reused item or a new copy of the template: active, at the cell's place, level 0.
    Item* Create(Position position) override;
    // Back to the pool (deactivated). An item this factory does not have out is a caller's
    // error: it is logged and left alone, so the pool never hands one item out twice.
    void Delete(IItem* item) override;
    // The slide of the board animations.
    std::shared_ptr<Frame::IAct> MoveItem(Field& field, Position from, Position to, float time,
                                          Frame::Easings::Ease ease, Flows flow) override;

    // Items handed out and not yet returned.
    std::size_t LiveCount() const { return mLive.size(); }
    // Items resting in the pool.
    std::size_t PooledCount() const { return mItemsPool.ReleasedCount(); }

private:
    const Item* mItem;
    const IGrid* mGrid;
    const Providers::IProviderList<Providers::ItemModel>* mItems;
    Platform::Utils::ObjectPool<Item> mItemsPool{Platform::Utils::ObjectPoolSpace::World};
    std::unordered_set<const Item*> mLive;
};

}  // namespace Game::Mechanics
