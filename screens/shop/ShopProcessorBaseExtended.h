#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Future.h"
#include "screens/shop/ShopActions.h"
#include "screens/shop/ShopModel.h"
#include "screens/shop/ShopProcessorBase.h"

namespace Game::Menus {

// A processor with offers: builds the rows and runs their video and exchange handlers, which
// report back through OnPurchased and OnReduced. Held by a shared pointer, so that a video that
// ends after the next showing replaced the processor still finds it.
class ShopProcessorBaseExtended : public ShopProcessorBase,
                                  public std::enable_shared_from_this<ShopProcessorBaseExtended> {
public:
    using ShopProcessorBase::ShopProcessorBase;

    virtual void OnPurchased(bool isSuccess, PurchaseTypes purchase, PurchaseGrades grade,
                             std::int32_t count) {
        static_cast<void>(isSuccess);
        static_cast<void>(purchase);
        static_cast<void>(grade);
        static_cast<void>(count);
    }
    virtual void OnReduced(bool isSuccess) { static_cast<void>(isSuccess); }

    // ---- row builders -------------------------------------------------------------------------
    static ShopModel CreateBase(std::string type, bool isEnabled, TitleTypes title, bool isVisible,
                                std::function<void()> onClick);
    static ShopModel CreateTitle(TitleTypes title);
    static ShopModel CreateTimer(ShopController controller);
    ShopModel CreateVideoOffer(ShopController controller, PurchaseTypes purchase, bool isVisible,
                               bool isEnabled, std::int32_t revenue, std::string title,
                               std::string description);
    ShopModel CreateExchange(ShopController controller, PurchaseTypes purchase, bool isVisible,
                             bool isEnabled, ShopResource resource, std::int32_t resourceCount,
                             std::string title, std::string description);
    static std::string GetSpriteName(PurchaseTypes purchase);

    // ---- offer handlers -----------------------------------------------------------------------
    // Holds the controller while the video plays; a rewarded video reaches OnPurchased.
    Engine::Tasks::Future<> ProcessWatchVideo(ShopController controller, PurchaseTypes purchase,
                                              PurchaseGrades grade, std::int32_t count);
    void ProcessReduce(const ShopController& controller, const ShopResource& resource,
                       std::int32_t reduceCount);
};

}  // namespace Game::Menus
