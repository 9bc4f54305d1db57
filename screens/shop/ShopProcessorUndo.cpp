/*
 * Runs one opening of a booster shop, from building its rows to applying what was won.
 * InitializeBooster fills the rows, moves are locked while the window comes up, and closing is
 * accepted once it has appeared. OnPurchased only records the product in mPurchasedProduct and
 * closes the window; OnDisappeared unlocks the moves and applies the recorded booster. The Destroy
 * and Upgrade shops replace OnInitialize alone and share the rest of the flow.
 */
#include "screens/shop/ShopProcessorUndo.h"

#include <utility>

#include "framework/Counts.h"
#include "level/Level.h"
#include "platform/analytics/AnalyticsIntegration.h"

namespace Game::Menus {
namespace {

// Stops at zero: 1 becomes 0, and 0 stays 0 without being set again.
void Decrease(Frame::Signals::Parameter<std::int64_t>& count) {
    if (count.Value() > 0) {
        count.SetValue(count.Value() - 1);
    }
}

}  // namespace

void ShopProcessorUndo::OnInitialize() {
    InitializeBooster(PurchaseTypes::Undo, TitleTypes::Undo, "1 <size=85%>UNDO",
                      "Watch Video Ad and get 1 Undo!");
}

void ShopProcessorDestroy::OnInitialize() {
    InitializeBooster(PurchaseTypes::Destroy, TitleTypes::Destroy, "1 <size=85%>DESTROY",
                      "Watch Video Ad and get 1 Destroy booster!");
}

void ShopProcessorUpgrade::OnInitialize() {
    InitializeBooster(PurchaseTypes::Upgrade, TitleTypes::Upgrade, "1 <size=85%>UPGRADE",
                      "Watch Video Ad and get 1 Upgrade booster!");
}

void ShopProcessorUndo::InitializeBooster(PurchaseTypes purchase, TitleTypes title,
                                          std::string caption, std::string description) {
    // Clears what an earlier opening may have left, since OnDisappeared acts on whatever
    // mPurchasedProduct holds.
    mIsReadyForClose = false;
    mPurchasedProduct = PurchaseTypes::Unknown;
    mShopType = purchase;
    const IShopWindow::Offer offer = Shop.LimitedOffer();
    const auto timer = std::make_shared<UIShopItemTimer::ContiniousController>(offer.Remains);
    mRows = {CreateTitle(title),
             CreateVideoOffer(timer, purchase, offer.IsActive, Shop.RewardedCanShow(), 1,
                              std::move(caption), std::move(description))};
    mRoll = Shop.MakeRoll(mRows);
}

void ShopProcessorUndo::OnAppearing() {
    Shop.Level().SetMoveAllowed(false);
}

void ShopProcessorUndo::OnAppeared() {
    mIsReadyForClose = true;
    Shop.Analytics()->OnShopOpened(ToString(mShopType));
}

void ShopProcessorUndo::OnPurchased(bool isSuccess, PurchaseTypes purchase, PurchaseGrades grade,
                                    std::int32_t count) {
    // A failed purchase leaves the window open with nothing recorded, so the player can try again
    // or close it.
    if (!isSuccess) {
        return;
    }
    if (grade == PurchaseGrades::Video) {
        switch (purchase) {
            case PurchaseTypes::Destroy:
            case PurchaseTypes::Upgrade: {
                const IShopWindow::Count& booster = Shop.BoosterCount(purchase);
                // The grant is stored first and taken off on use: with 2 held, a video for 1 makes
                // 3, and the callback in OnDisappeared brings it back to 2.
                booster->SetValue(Frame::Counts::Add(booster->Value(), count));
                mPurchasedProduct = purchase;
                break;
            }
            case PurchaseTypes::Undo:
            case PurchaseTypes::Continue:
                // A video Undo is spent at once, on closing.
                mPurchasedProduct = purchase;
                break;
            case PurchaseTypes::Unknown:
                break;
        }
    }
    // Reached after every successful purchase, also when the grade was not Video and nothing was
    // recorded here.
    Shop.CloseWindow();
}

void ShopProcessorUndo::OnClickClose() {
    // Clicks that come before OnAppeared are ignored, those of the back action included.
    if (!mIsReadyForClose) {
        return;
    }
    Shop.BlinkClose();
    Shop.CloseWindow();
}

void ShopProcessorUndo::OnDisappeared() {
    Mechanics::Level& level = Shop.Level();
    level.SetMoveAllowed(true);
    const auto analytics = Shop.Analytics();
    switch (mPurchasedProduct) {
        case PurchaseTypes::Undo:
            // OnPurchased added no Undo to a count, so none is taken off here.
            level.BoosterUndo(false);
            analytics->OnUndoUsed();
            break;
        case PurchaseTypes::Destroy:
            // The use is reported and counted only when the level runs this callback. Its captures
            // are copies, so it does not depend on this processor.
            level.BoosterDestroy(
                [analytics, count = Shop.BoosterCount(PurchaseTypes::Destroy)] {
                    analytics->OnDestroyUsed();
                    Decrease(*count);
                },
                [](bool) {});
            break;
        case PurchaseTypes::Upgrade:
            level.BoosterUpgrade(
                [analytics, count = Shop.BoosterCount(PurchaseTypes::Upgrade)] {
                    analytics->OnUpgradeUsed();
                    Decrease(*count);
                },
                [](bool) {});
            break;
        case PurchaseTypes::Continue:
            level.BoosterUndo(false);
            analytics->OnContinueUsed();
            break;
        case PurchaseTypes::Unknown:
            break;
    }
}

}  // namespace Game::Menus
