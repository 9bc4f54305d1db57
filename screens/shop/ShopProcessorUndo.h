#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/MultiRoll.h"
#include "screens/UIShopItem.h"
#include "screens/shop/ShopProcessorBaseExtended.h"

namespace Game::Menus {

// The booster shops: a title and one video offer, timed by what remains of the limited-offer
// phase. A booster granted by video is applied once the window has closed: Undo takes back the
// last turn, Destroy and Upgrade go straight into the board's selection.
class ShopProcessorUndo : public ShopProcessorBaseExtended {
public:
    using ShopProcessorBaseExtended::ShopProcessorBaseExtended;

    void OnInitialize() override;
    void OnAppearing() override;
    void OnAppeared() override;
    void OnDisappeared() override;
    void OnClickClose() override;
    void OnClickCloseBack() override { OnClickClose(); }
    void OnPurchased(bool isSuccess, PurchaseTypes purchase, PurchaseGrades grade,
                     std::int32_t count) override;

    PurchaseTypes PurchasedProduct() const { return mPurchasedProduct; }
    const std::vector<ShopModel>& Rows() const { return mRows; }

protected:
    // The rows of one booster's shop.
    void InitializeBooster(PurchaseTypes purchase, TitleTypes title, std::string caption,
                           std::string description);

private:
    bool mIsReadyForClose = false;
    PurchaseTypes mPurchasedProduct = PurchaseTypes::Unknown;
    // The kind this shop sells, named by the shop-opened event.
    PurchaseTypes mShopType = PurchaseTypes::Undo;
    std::vector<ShopModel> mRows;
    std::unique_ptr<Frame::MultiRoll<ShopModel, UIShopItem>> mRoll;
};

class ShopProcessorDestroy final : public ShopProcessorUndo {
public:
    using ShopProcessorUndo::ShopProcessorUndo;
    void OnInitialize() override;
};

class ShopProcessorUpgrade final : public ShopProcessorUndo {
public:
    using ShopProcessorUndo::ShopProcessorUndo;
    void OnInitialize() override;
};

}  // namespace Game::Menus
