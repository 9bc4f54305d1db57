/*
 * Turns a press on a shop row into a call to a processor function. An action stores the offer's
 * data when the row is built and passes it on unchanged at each Execute, so it can run more than
 * once and holds no rules of its own. Whether the offer can go ahead is left to the processor.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/signals/Parameter.h"
#include "screens/UIShopItemTimer.h"
#include "screens/shop/PurchaseTypes.h"

namespace Game::Menus {

// What a row's button does.
class IAction {
public:
    // Virtual, so that deleting through IAction also releases the processor and shared pointers
    // held by the derived action.
    virtual ~IAction() = default;
    virtual void Execute() = 0;
};

using ShopController = std::shared_ptr<UIShopItemTimer::Controller>;
using ShopResource = std::shared_ptr<Frame::Signals::Parameter<std::int64_t>>;
using PurchaseProcessor =
    std::function<void(const ShopController& controller, PurchaseTypes purchase,
                       PurchaseGrades grade, std::int32_t count)>;
using ReduceProcessor = std::function<void(const ShopController& controller,
                                           const ShopResource& resource, std::int32_t reduceCount)>;

// A rewarded-video offer: hands its kind and count to the processor.
class WatchAction final : public IAction {
public:
    WatchAction(ShopController controller, PurchaseTypes purchase, std::int32_t productCount,
                PurchaseProcessor processor)
        : mPurchase(purchase),
          mProductCount(productCount),
          mProcessor(std::move(processor)),
          mController(std::move(controller)) {}

    // The grade is always Video, and the count is what the offer grants, not a price. The
    // processor must not be empty: calling an empty std::function throws.
    void Execute() override {
        mProcessor(mController, mPurchase, PurchaseGrades::Video, mProductCount);
    }

private:
    PurchaseTypes mPurchase;
    std::int32_t mProductCount;
    PurchaseProcessor mProcessor;
    ShopController mController;
};

// An exchange offer: pays with some of a resource through the processor.
class ReduceAction final : public IAction {
public:
    ReduceAction(ShopController controller, ShopResource resource, std::int32_t resourceCount,
                 ReduceProcessor processor)
        : mController(std::move(controller)),
          mResource(std::move(resource)),
          mResourceCount(resourceCount),
          mProcessor(std::move(processor)) {}

    // The count here is a price to take from the resource; nothing is checked or paid before the
    // processor runs.
    void Execute() override { mProcessor(mController, mResource, mResourceCount); }

private:
    ShopController mController;
    ShopResource mResource;
    std::int32_t mResourceCount;
    ReduceProcessor mProcessor;
};

}  // namespace Game::Menus
