/*
 * Offers to continue a game for a video or an Undo booster, under a countdown that closes the
 * window. Purchases do not touch the level at once: they record the product and close the window,
 * and OnDisappeared then acts on the record. Moves are blocked from OnAppearing until
 * OnDisappeared.
 */
#include "screens/shop/ShopProcessorContinue.h"

#include <chrono>

#include "engine/ui/ScrollRect.h"
#include "level/Level.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "sequencer/Act.h"
#include "sequencer/Easings.h"

namespace Game::Menus {
namespace {

using namespace std::chrono_literals;

constexpr Engine::TimeSpan Countdown = 99s;
// The list starts at its bottom and scrolls up to the title after a moment.
constexpr float ScrollUpDelay = 0.6f;
constexpr float ScrollUpTime = 0.6f;

}  // namespace

ShopProcessorContinue::~ShopProcessorContinue() {
    // The scroll animation holds a raw pointer to the list, so it is stopped together with the
    // processor. The handle is null when no scroll was started.
    if (mScrollUp != nullptr) {
        mScrollUp->Dispose();
    }
}

void ShopProcessorContinue::OnInitialize() {
    mIsReadyForClose = false;
    mPurchasedProduct = PurchaseTypes::Unknown;
    IShopWindow* shop = &Shop;
    // One controller serves the timer row and both offers, so a video started from the offer holds
    // the same countdown that the timer shows. Its end closes the window without recording a
    // product.
    const auto timer = std::make_shared<UIShopItemTimer::PausableController>(
        Countdown, [shop] { shop->CloseWindow(); });
    const bool isVisible = Shop.LimitedOffer().IsActive;
    const IShopWindow::Count& undo = Shop.BoosterCount(PurchaseTypes::Undo);
    // The exchange is enabled from 1 Undo upwards. The count is read once here, and ProcessReduce
    // checks it again at the press.
    mRows = {CreateTitle(TitleTypes::Continue), CreateTimer(timer),
             CreateVideoOffer(timer, PurchaseTypes::Continue, isVisible, Shop.RewardedCanShow(), 1,
                              "1 <size=85%>CONTINUE", "Watch video and Continue to play!"),
             CreateExchange(timer, PurchaseTypes::Continue, isVisible, undo->Value() > 0, undo, 1,
                            "1 <size=85%>CONTINUE", "Exchange 1 Undo and Continue to play!")};
    mRoll = Shop.MakeRoll(mRows);
}

void ShopProcessorContinue::OnAppearing() {
    Shop.Level().SetMoveAllowed(false);
    Engine::ScrollRect* list = Shop.List();
    if (list == nullptr) {
        return;
    }
    list->SetVerticalNormalizedPosition(0.0f);
    // Waits 0.6 seconds, then scrolls for 0.6, so the list moves from position 0 to 1 and arrives
    // about 1.2 seconds after this call.
    auto scroll = Frame::Act::Sequence();
    Frame::Act::Delay(scroll, ScrollUpDelay);
    Frame::Act::Animate(scroll, ScrollUpTime, [list](Frame::Act::AnimateStates, float progress) {
        list->SetVerticalNormalizedPosition(Frame::Easings::EaseInCubic(0.0f, 1.0f, progress));
    });
    mScrollUp = Frame::Act::Run(scroll);
}

void ShopProcessorContinue::OnAppeared() {
    // Only the close button waits for this flag; purchases and the end of the countdown close the
    // window without it.
    mIsReadyForClose = true;
    Shop.Analytics()->OnContinueShown();
}

void ShopProcessorContinue::OnPurchased(bool isSuccess, PurchaseTypes purchase,
                                        PurchaseGrades grade, std::int32_t count) {
    static_cast<void>(count);
    if (!isSuccess) {
        return;
    }
    if (grade == PurchaseGrades::Video &&
        (purchase == PurchaseTypes::Continue || purchase == PurchaseTypes::Undo)) {
        // Recorded before the close, because OnDisappeared chooses the level's fate from it.
        mPurchasedProduct = purchase;
    }
    Shop.CloseWindow();
}

void ShopProcessorContinue::OnReduced(bool isSuccess) {
    if (!isSuccess) {
        return;
    }
    // Paid with an Undo but recorded as Continue, so it is counted as a continue and not as a used
    // undo.
    mPurchasedProduct = PurchaseTypes::Continue;
    Shop.CloseWindow();
}

void ShopProcessorContinue::OnClickClose() {
    if (!mIsReadyForClose) {
        return;
    }
    Shop.BlinkClose();
    Shop.CloseWindow();
}

void ShopProcessorContinue::OnDisappeared() {
    Mechanics::Level& level = Shop.Level();
    level.SetMoveAllowed(true);
    // Undo and Continue both take back a move and differ only in the event sent. With nothing
    // recorded, as after a plain close or a countdown that ran out, the level is stopped.
    switch (mPurchasedProduct) {
        case PurchaseTypes::Undo:
            level.BoosterUndo(false);
            Shop.Analytics()->OnUndoUsed();
            break;
        case PurchaseTypes::Continue:
            level.BoosterUndo(false);
            Shop.Analytics()->OnContinueUsed();
            break;
        default:
            level.StopAnimated();
            break;
    }
}

}  // namespace Game::Menus
