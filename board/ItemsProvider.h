#pragma once

#include <vector>

#include "board/IProviderList.h"
#include "board/ItemModel.h"
#include "engine/core/Math.h"
#include "framework/TypeName.h"

namespace Game::Providers {

namespace Detail {
// Colours are given as 8-bit channels.
constexpr Engine::Color FromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}
}  // namespace Detail

// The catalogue of the twelve artifact levels, in level order: entry 0 is what every turn
// creates, each merge moves an item one entry on.
class ItemsProvider final : public IProviderList<ItemModel> {
public:
    static constexpr Frame::TypeName<ItemsProvider> ShortName{"ItemsProvider"};

    static constexpr Engine::Color Blue = Detail::FromBytes(6, 54, 238, 255);
    static constexpr Engine::Color Orange = Detail::FromBytes(238, 98, 6, 255);
    static constexpr Engine::Color Green = Detail::FromBytes(36, 147, 0, 255);
    static constexpr Engine::Color Red = Detail::FromBytes(255, 4, 4, 255);
    static constexpr Engine::Color Fuxia = Detail::FromBytes(200, 4, 200, 255);
    static constexpr Engine::Color Gold = Detail::FromBytes(241, 215, 11, 255);

    ItemsProvider();

    // The same twelve entries every time, indexed by level.
    const std::vector<ItemModel>& Provide() const override { return mItems; }

private:
    std::vector<ItemModel> mItems;
};

}  // namespace Game::Providers
