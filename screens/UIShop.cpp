/*
 * Hosts a shop whose content and behaviour come from a processor picked on each initialization.
 * The window passes its life-cycle events and close clicks to that processor, which reaches back
 * through ProcessorView, a thin adapter over the window's fields and the ad flow. OnInitialize has
 * to come before the appearing events, because those use mProcessor without a null check.
 */
#include "screens/UIShop.h"

#include <cassert>
#include <utility>

#include "engine/anim/Animator.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "screens/AdFlow.h"
#include "screens/shop/IShopWindow.h"
#include "screens/shop/ShopProcessorContinue.h"
#include "screens/shop/ShopProcessorUndo.h"

namespace Game::Menus {

// The window as its processors see it.
class UIShop::ProcessorView final : public IShopWindow {
public:
    explicit ProcessorView(UIShop& shop) : mShop(shop) {}

    void CloseWindow() override { mShop.Close(); }

    void BlinkClose() override {
        if (mShop.ButtonCloseBlink != nullptr) {
            mShop.ButtonCloseBlink->Play("Play");
        }
    }

    Engine::ScrollRect* List() const override { return mShop.List; }

    // Builds a new roll on each call and hands its ownership to the caller. The row's Type is the
    // key for its template, and the first callback fills the view from the row.
    std::unique_ptr<Roll> MakeRoll(std::span<const ShopModel> rows) const override {
        return std::make_unique<Roll>(
            rows, std::span<UIShopItem* const>(mShop.Items),
            [](const ShopModel& row, UIShopItem& view) { view.Initialize(row); },
            [](const ShopModel& row) { return row.Type; });
    }

    Offer LimitedOffer() const override {
        const auto& progress = mShop.LimitedOfferEra->Progress()->Value();
        // Before the era's first update, or with the clock before its start, nothing is known:
        // the offers stay on and no time is shown.
        if (progress == nullptr) {
            return {};
        }
        return {progress->Info.Identifier, progress->Remains};
    }

    Mechanics::Level& Level() const override { return *mShop.Level; }

    // Returns a reference to the window's own shared pointer. Where asserts are compiled out,
    // Continue and Unknown fall through to the undo count.
    const Count& BoosterCount(PurchaseTypes booster) const override {
        switch (booster) {
            case PurchaseTypes::Destroy:
                return mShop.BoosterDestroyCount;
            case PurchaseTypes::Upgrade:
                return mShop.BoosterUpgradeCount;
            case PurchaseTypes::Undo:
                break;
            case PurchaseTypes::Continue:
            case PurchaseTypes::Unknown:
                assert(false && "only the boosters have counts");
                break;
        }
        return mShop.BoosterUndoCount;
    }

    std::shared_ptr<Services::AnalyticsIntegration> Analytics() const override {
        return mShop.Analytics;
    }

    bool RewardedCanShow() const override { return mShop.AdMediator->RewardedCanShow(); }

    Engine::Tasks::Future<> WatchRewarded(std::string placement,
                                          AdFlow::RewardedSteps steps) override {
        return AdFlow::WatchRewarded(mShop.AdMediator, mShop.Analytics, std::move(placement),
                                     std::move(steps));
    }

private:
    // The shop owns this view through mView and cannot be copied, so the reference stays valid for
    // the view's whole life.
    UIShop& mShop;
};

// The view only stores the reference at this point; the scene and injected fields are read later,
// when a processor asks for them.
UIShop::UIShop() : mView(std::make_unique<ProcessorView>(*this)) {}

// Defaulted here, where ProcessorView is a complete type, as unique_ptr needs that to delete it.
UIShop::~UIShop() = default;

// Checks the injected fields before a processor can use them, in builds with asserts only.
// ButtonCloseBlink is not among them, as BlinkClose accepts null.
void UIShop::AssertWiring() const {
    assert(Level != nullptr && "the root injects the level");
    assert(BoosterUndoCount != nullptr && BoosterDestroyCount != nullptr &&
           BoosterUpgradeCount != nullptr && "the root injects the booster counts");
    assert(LimitedOfferEra != nullptr && "the root injects the limited-offer era");
    assert(AdMediator != nullptr && Analytics != nullptr && IsShopShown != nullptr);
}

void UIShop::OnInitialize(const std::any& value) {
    AssertWiring();
    const auto* purchase = std::any_cast<PurchaseTypes>(&value);
    const PurchaseTypes kind = purchase != nullptr ? *purchase : PurchaseTypes::Undo;
    switch (kind) {
        case PurchaseTypes::Destroy:
            // Each showing gets a new processor, so no state carries over from the one it
            // replaces.
            mProcessor = std::make_shared<ShopProcessorDestroy>(*mView);
            break;
        case PurchaseTypes::Upgrade:
            mProcessor = std::make_shared<ShopProcessorUpgrade>(*mView);
            break;
        case PurchaseTypes::Continue:
            mProcessor = std::make_shared<ShopProcessorContinue>(*mView);
            break;
        // Takes Undo and Unknown, besides values outside the enumeration.
        default:
            mProcessor = std::make_shared<ShopProcessorUndo>(*mView);
            break;
    }
    mProcessor->OnInitialize();
}

void UIShop::OnAppearing() {
    // Set before the processor's hook and cleared after its OnDisappeared, so the processor runs
    // both with the flag true.
    IsShopShown->SetValue(true);
    mProcessor->OnAppearing();
}

void UIShop::OnAppeared() {
    mProcessor->OnAppeared();
}

void UIShop::OnDisappearing() {
    // The closing events and clicks tolerate a window that was never initialized and so has no
    // processor.
    if (mProcessor != nullptr) {
        mProcessor->OnDisappearing();
    }
}

void UIShop::OnDisappeared() {
    if (mProcessor != nullptr) {
        mProcessor->OnDisappeared();
    }
    // Done with or without a processor, and before IsShopShown turns false, so whoever reacts to
    // the flag finds the level's input already reset.
    Level->InputReset();
    IsShopShown->SetValue(false);
}

void UIShop::ClickClose() {
    if (mProcessor != nullptr) {
        mProcessor->OnClickClose();
    }
}

void UIShop::ClickCloseBack() {
    if (mProcessor != nullptr) {
        mProcessor->OnClickCloseBack();
    }
}

}  // namespace Game::Menus
