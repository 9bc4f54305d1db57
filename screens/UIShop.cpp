/*
 * Drives the shop popup by handing its events to a processor, which is given a reference to this
 * window. OnInitialize builds a new one for each showing, and it must run before OnAppearing and
 * OnAppeared, which use the processor unchecked.
 */
#include "screens/UIShop.h"

#include <cassert>

#include "level/Level.h"
#include "screens/shop/ShopProcessorContinue.h"
#include "screens/shop/ShopProcessorUndo.h"

namespace Game::Menus {

// Asserts vanish in builds with NDEBUG, so there a missing dependency shows up only where it is
// first used.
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
            mProcessor = std::make_shared<ShopProcessorDestroy>(*this);
            break;
        case PurchaseTypes::Upgrade:
            mProcessor = std::make_shared<ShopProcessorUpgrade>(*this);
            break;
        case PurchaseTypes::Continue:
            mProcessor = std::make_shared<ShopProcessorContinue>(*this);
            break;
        default:
            mProcessor = std::make_shared<ShopProcessorUndo>(*this);
            break;
    }
    // Called after mProcessor is set, so Processor() already returns the new one while it
    // initializes.
    mProcessor->OnInitialize();
}

void UIShop::OnAppearing() {
    // The flag is raised before the processor's hook and lowered after its last one, so it holds
    // from the processor's OnAppearing through its OnDisappeared.
    IsShopShown->SetValue(true);
    mProcessor->OnAppearing();
}

void UIShop::OnAppeared() {
    mProcessor->OnAppeared();
}

void UIShop::OnDisappearing() {
    // Null when the window goes away without having been initialized.
    if (mProcessor != nullptr) {
        mProcessor->OnDisappearing();
    }
}

void UIShop::OnDisappeared() {
    if (mProcessor != nullptr) {
        mProcessor->OnDisappeared();
    }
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

UIShop::Offer UIShop::LimitedOffer() const {
    const auto& progress = LimitedOfferEra->Progress()->Value();
    // Before the era's first update, or with the clock before its start, nothing is known: the
    // offers stay on and no time is shown.
    if (progress == nullptr) {
        return {};
    }
    return {progress->Info.Identifier, progress->Remains};
}

std::unique_ptr<UIShop::Roll> UIShop::MakeRoll(std::span<const ShopModel> rows) const {
    // Rows and templates are passed as spans, which own nothing. The last function gives the row's
    // type, the name that one of the templates in Items carries.
    return std::make_unique<Roll>(
        rows, std::span<UIShopItem* const>(Items),
        [](const ShopModel& row, UIShopItem& view) { view.Initialize(row); },
        [](const ShopModel& row) { return row.Type; });
}

}  // namespace Game::Menus
