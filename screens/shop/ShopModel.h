#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screens/UIShopItemTimer.h"
#include "screens/shop/PurchaseTypes.h"

namespace Game::Menus {

// One row of the shop, set once when the row is built. Type names the item view that shows
// it: "Item.Title", "Item.Timer", "Item.Header" or "Item.Regular". An empty sprite name leaves
// the view's image as it is.
class ShopModel {
public:
    ShopModel(std::string type, bool isEnabled, TitleTypes title, bool isVisible,
              std::function<void()> onClick);

    // Runs the row's action, if it has one.
    void OnClick() const;

    std::string Type;
    std::string SpriteTitle;
    std::string SpriteIcon;
    std::string SpriteButtonEnabled;
    std::string SpriteButtonDisabled;
    // A bonus percentage shown as a badge when above 0.
    std::int32_t Discount = 0;
    std::string TextTitle;
    std::string TextDescription;
    // The caption of the row's button.
    std::string TextPrice;
    // The countdown a timer inside the view follows; may be null.
    std::shared_ptr<UIShopItemTimer::Controller> Controller;
    bool IsEnabled;
    bool IsVisible;

    // The title sprite of a title type; empty for Unknown and for values outside the enumeration.
    static std::string TitleSprite(TitleTypes title);

private:
    std::function<void()> mOnClick;
};

}  // namespace Game::Menus
