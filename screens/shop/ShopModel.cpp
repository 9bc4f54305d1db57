/*
 * Maps shop enumerations to text and sprite names, and builds the part of a row that its
 * constructor fixes: type, title sprite, flags and click handler. The remaining fields are filled
 * in by the row's builder afterwards.
 */
#include "screens/shop/ShopModel.h"

#include <utility>

namespace Game::Menus {

std::string ToString(PurchaseTypes purchase) {
    switch (purchase) {
        case PurchaseTypes::Unknown:
            return "Unknown";
        case PurchaseTypes::Undo:
            return "Undo";
        case PurchaseTypes::Destroy:
            return "Destroy";
        case PurchaseTypes::Upgrade:
            return "Upgrade";
        case PurchaseTypes::Continue:
            return "Continue";
    }
    // Reached only by a value cast from outside the enumeration: 9, for example, gives "9".
    return std::to_string(static_cast<std::int32_t>(purchase));
}

std::string ShopModel::TitleSprite(TitleTypes title) {
    switch (title) {
        case TitleTypes::Unknown:
            return "";
        case TitleTypes::Undo:
            return "shop_text_undo";
        case TitleTypes::Continue:
            return "shop_text_continue";
        case TitleTypes::Standart:
            return "shop_text_standartoffer";
        case TitleTypes::Upgrade:
            return "shop_text_upgrade";
        case TitleTypes::Destroy:
            return "shop_text_destroy";
        case TitleTypes::Free:
            return "shop_text_freeoffer";
    }
    return "";
}

// The title type itself is not kept, only the sprite name derived from it.
ShopModel::ShopModel(std::string type, bool isEnabled, TitleTypes title, bool isVisible,
                     std::function<void()> onClick)
    : Type(std::move(type)),
      SpriteTitle(TitleSprite(title)),
      IsEnabled(isEnabled),
      IsVisible(isVisible),
      mOnClick(std::move(onClick)) {}

void ShopModel::OnClick() const {
    // Rows without an action, such as titles and timers, are built with a null handler, and
    // calling an empty std::function would throw.
    if (mOnClick) {
        mOnClick();
    }
}

}  // namespace Game::Menus
