#pragma once

#include <memory>
#include <vector>

#include "framework/MultiRoll.h"
#include "screens/UIShopItem.h"
#include "screens/shop/ShopProcessorBaseExtended.h"

namespace Frame {
class IActDisposable;
}

namespace Game::Menus {

// The continue shop: a 99-second countdown, a video offer and an exchange of one Undo booster,
// either of which continues the lost game with an undo once the window has closed. Closing it,
// or letting the countdown run out, ends the game.
class ShopProcessorContinue final : public ShopProcessorBaseExtended {
public:
    using ShopProcessorBaseExtended::ShopProcessorBaseExtended;
    ~ShopProcessorContinue() override;

    void OnInitialize() override;
    void OnAppearing() override;
    void OnAppeared() override;
    void OnDisappeared() override;
    void OnClickClose() override;
    // The back action is ignored here.
    void OnClickCloseBack() override {}
    void OnPurchased(bool isSuccess, PurchaseTypes purchase, PurchaseGrades grade,
                     std::int32_t count) override;
    void OnReduced(bool isSuccess) override;

    PurchaseTypes PurchasedProduct() const { return mPurchasedProduct; }
    const std::vector<ShopModel>& Rows() const { return mRows; }

private:
    bool mIsReadyForClose = false;
    PurchaseTypes mPurchasedProduct = PurchaseTypes::Unknown;
    std::vector<ShopModel> mRows;
    std::unique_ptr<Frame::MultiRoll<ShopModel, UIShopItem>> mRoll;
    std::shared_ptr<Frame::IActDisposable> mScrollUp;
};

}  // namespace Game::Menus
