#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/tasks/Future.h"
#include "framework/MultiRoll.h"
#include "framework/signals/Parameter.h"
#include "screens/AdFlow.h"
#include "screens/UIShopItem.h"
#include "screens/shop/PurchaseTypes.h"
#include "screens/shop/ShopModel.h"

namespace Engine {
class ScrollRect;
}
namespace Game::Mechanics {
class Level;
}
namespace Game::Services {
class AnalyticsIntegration;
}

namespace Game::Menus {

// All that a shop processor may ask of the shop window: its rows, its close, the game it sells
// for and the videos it plays.
class IShopWindow {
public:
    using Count = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;
    using Roll = Frame::MultiRoll<ShopModel, UIShopItem>;

    // What the limited-offer era says now: whether its offers run, and for how long still.
    struct Offer {
        bool IsActive = true;
        Engine::TimeSpan Remains{};
    };

    virtual ~IShopWindow() = default;

    // ---- the window ---------------------------------------------------------------------------
    virtual void CloseWindow() = 0;
    // Blinks the close button, when the scene has one.
    virtual void BlinkClose() = 0;
    // The scrolling list of rows; null when the scene has none.
    virtual Engine::ScrollRect* List() const = 0;
    // A roll over the item templates showing rows.
    virtual std::unique_ptr<Roll> MakeRoll(std::span<const ShopModel> rows) const = 0;
    virtual Offer LimitedOffer() const = 0;

    // ---- the game -----------------------------------------------------------------------------
    virtual Mechanics::Level& Level() const = 0;
    // The count of an Undo, Destroy or Upgrade booster.
    virtual const Count& BoosterCount(PurchaseTypes booster) const = 0;
    virtual std::shared_ptr<Services::AnalyticsIntegration> Analytics() const = 0;

    // ---- videos -------------------------------------------------------------------------------
    virtual bool RewardedCanShow() const = 0;
    // A rewarded video for the placement, with its analytics (AdFlow::WatchRewarded).
    virtual Engine::Tasks::Future<> WatchRewarded(std::string placement,
                                                  AdFlow::RewardedSteps steps) = 0;
};

}  // namespace Game::Menus
