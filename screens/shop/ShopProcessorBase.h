#pragma once

#include "screens/shop/IShopWindow.h"

namespace Game::Menus {

// What the shop shows and does, chosen from the shop's data each time it is shown: the window
// forwards its life cycle and its two close controls here. Does nothing by itself.
class ShopProcessorBase {
public:
    explicit ShopProcessorBase(IShopWindow& shop) : Shop(shop) {}
    virtual ~ShopProcessorBase() = default;
    ShopProcessorBase(const ShopProcessorBase&) = delete;
    ShopProcessorBase& operator=(const ShopProcessorBase&) = delete;

    virtual void OnInitialize() {}
    virtual void OnAppearing() {}
    virtual void OnAppeared() {}
    virtual void OnDisappearing() {}
    virtual void OnDisappeared() {}
    virtual void OnClickClose() {}
    virtual void OnClickCloseBack() {}

protected:
    IShopWindow& Shop;
};

}  // namespace Game::Menus
