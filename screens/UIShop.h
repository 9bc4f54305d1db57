#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/Era.h"
#include "framework/MultiRoll.h"
#include "framework/TypeName.h"
#include "framework/signals/Parameter.h"
#include "screens/UIShopItem.h"
#include "windows/routing/Window.h"

namespace Engine {
class Animator;
class ScrollRect;
}  // namespace Engine
namespace Game::Mechanics {
class Level;
}
namespace Game::Services {
class AdMediator;
class AnalyticsIntegration;
}  // namespace Game::Services

namespace Game::Menus {

class ShopProcessorBase;

// The shop popup: lays out the rows of the processor chosen from its data (a PurchaseTypes
// value: the booster shops and the continue shop) and forwards its life cycle and its close
// controls to it. "IsShopShown" is true from its appearing to its disappearance. The game as
// designed never opens it; the shop demo does.
class UIShop final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UIShop> ShortName{"UIShop"};
    using Count = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;
    using Roll = Frame::MultiRoll<ShopModel, UIShopItem>;

    // What the limited-offer era says now: whether its offers run, and for how long still.
    struct Offer {
        bool IsActive = true;
        Engine::TimeSpan Remains{};
    };

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Animator* ButtonCloseBlink = nullptr;
    Engine::ScrollRect* List = nullptr;
    // One template per row kind, named "Item.Title", "Item.Timer", "Item.Header", "Item.Regular".
    std::vector<UIShopItem*> Items;

    // ---- injected -----------------------------------------------------------------------------
    Mechanics::Level* Level = nullptr;
    Count BoosterUndoCount;
    Count BoosterDestroyCount;
    Count BoosterUpgradeCount;
    std::shared_ptr<Frame::Era<bool>> LimitedOfferEra;
    std::shared_ptr<Services::AdMediator> AdMediator;
    std::shared_ptr<Frame::Signals::Parameter<bool>> IsShopShown;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;

    UIShop() = default;
    UIShop(const UIShop&) = delete;

    // value is the PurchaseTypes to offer; anything else opens the Undo shop.
    void OnInitialize(const std::any& value) override;
    void OnAppearing() override;
    void OnAppeared() override;
    void OnDisappearing() override;
    void OnDisappeared() override;

    // ---- bound to the close controls ----------------------------------------------------------
    void ClickClose();
    void ClickCloseBack();
    void CloseWindow() { Close(); }

    // The processor of the current showing; null before the first.
    ShopProcessorBase* Processor() const { return mProcessor.get(); }
    Offer LimitedOffer() const;
    // A roll over the item templates showing rows.
    std::unique_ptr<Roll> MakeRoll(std::span<const ShopModel> rows) const;

private:
    void AssertWiring() const;

    std::shared_ptr<ShopProcessorBase> mProcessor;
};

}  // namespace Game::Menus
