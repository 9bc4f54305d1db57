#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Era.h"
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

class IShopWindow;
class ShopProcessorBase;

// The shop popup: lays out the rows of the processor chosen from its data (a PurchaseTypes
// value: the booster shops and the continue shop) and forwards its life cycle and its close
// controls to it; the processor sees the window only as an IShopWindow. "IsShopShown" is true
// from its appearing to its disappearance. The game as designed never opens it; the shop demo
// does.
class UIShop final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UIShop> ShortName{"UIShop"};
    using Count = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;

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

    UIShop();
    ~UIShop() override;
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

    // The processor of the current showing; null before the first.
    ShopProcessorBase* Processor() const { return mProcessor.get(); }

private:
    class ProcessorView;

    void AssertWiring() const;

    std::unique_ptr<ProcessorView> mView;
    std::shared_ptr<ShopProcessorBase> mProcessor;
};

}  // namespace Game::Menus
