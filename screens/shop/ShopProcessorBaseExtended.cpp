/*
 * Builds the shop's rows and carries out what their buttons do. A press runs the row's action,
 * which calls back into ProcessWatchVideo or ProcessReduce, and these report through the virtual
 * OnPurchased and OnReduced, where a derived processor decides what was gained. Rows refer to the
 * processor weakly, whereas a running video holds it strongly until its steps are released.
 */
#include "screens/shop/ShopProcessorBaseExtended.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/utils/TaskExtensions.h"

namespace Game::Menus {
namespace {

using AdFlow::RewardedStatuses;

// The source an analytics event names for a video of this kind; empty for any other kind.
std::string VideoSource(PurchaseTypes purchase) {
    switch (purchase) {
        case PurchaseTypes::Undo:
        case PurchaseTypes::Destroy:
        case PurchaseTypes::Upgrade:
        case PurchaseTypes::Continue:
            return ToString(purchase);
        // Unknown leaves the switch here, and a value outside the enumeration matches no case, so
        // both are logged and give an empty source.
        case PurchaseTypes::Unknown:
            break;
    }
    Engine::Log::Error("[ShopProcessorBaseExtended.ProcessWatchVideo] Can handle " +
                       ToString(purchase) + " type");
    return "";
}

}  // namespace

ShopModel ShopProcessorBaseExtended::CreateBase(std::string type, bool isEnabled, TitleTypes title,
                                                bool isVisible, std::function<void()> onClick) {
    return ShopModel(std::move(type), isEnabled, title, isVisible, std::move(onClick));
}

// A title has no action; ShopModel::OnClick accepts the null callback.
ShopModel ShopProcessorBaseExtended::CreateTitle(TitleTypes title) {
    return CreateBase("Item.Title", true, title, true, nullptr);
}

ShopModel ShopProcessorBaseExtended::CreateTimer(ShopController controller) {
    ShopModel row = CreateBase("Item.Timer", true, TitleTypes::Unknown, true, nullptr);
    row.Controller = std::move(controller);
    return row;
}

// The processor must already be owned by a shared pointer, because shared_from_this throws
// otherwise. For the same reason this cannot be called from a constructor.
ShopModel ShopProcessorBaseExtended::CreateVideoOffer(ShopController controller,
                                                      PurchaseTypes purchase, bool isVisible,
                                                      bool isEnabled, std::int32_t revenue,
                                                      std::string title, std::string description) {
    // The rows outlive nothing: a press after the processor is gone does nothing.
    std::weak_ptr<ShopProcessorBaseExtended> weak = shared_from_this();
    // The action is given the controller before the row takes it by move further down. Swapping
    // the two would leave the action with a null controller and nothing to pause during the video.
    auto action = std::make_shared<WatchAction>(
        controller, purchase, revenue,
        [weak](const ShopController& held, PurchaseTypes kind, PurchaseGrades grade,
               std::int32_t count) {
            if (const auto self = weak.lock()) {
                Platform::Utils::TaskExtensions::AwaitAsync(
                    self->ProcessWatchVideo(held, kind, grade, count));
            }
        });
    // The callback shares ownership of the action, so the action lives as long as any copy of the
    // row that can be pressed.
    ShopModel row = CreateBase("Item.Header", isEnabled, TitleTypes::Free, isVisible,
                               [action] { action->Execute(); });
    row.TextTitle = std::move(title);
    row.TextDescription = std::move(description);
    row.SpriteIcon = GetSpriteName(purchase);
    row.Controller = std::move(controller);
    row.SpriteButtonEnabled = "shop_btn_video_text";
    row.SpriteButtonDisabled = "shop_btn_video_text_off";
    return row;
}

// Here the purchase type only picks the icon. The action knows just the resource and its price, so
// what the player gets in exchange is decided by the OnReduced override.
ShopModel ShopProcessorBaseExtended::CreateExchange(ShopController controller,
                                                    PurchaseTypes purchase, bool isVisible,
                                                    bool isEnabled, ShopResource resource,
                                                    std::int32_t resourceCount, std::string title,
                                                    std::string description) {
    std::weak_ptr<ShopProcessorBaseExtended> weak = shared_from_this();
    auto action = std::make_shared<ReduceAction>(
        controller, std::move(resource), resourceCount,
        [weak](const ShopController& held, const ShopResource& paid, std::int32_t count) {
            if (const auto self = weak.lock()) {
                self->ProcessReduce(held, paid, count);
            }
        });
    ShopModel row = CreateBase("Item.Regular", isEnabled, TitleTypes::Unknown, isVisible,
                               [action] { action->Execute(); });
    row.TextTitle = std::move(title);
    row.TextDescription = std::move(description);
    row.SpriteIcon = GetSpriteName(purchase);
    row.Controller = std::move(controller);
    row.SpriteButtonEnabled = "shop_btn_small";
    row.SpriteButtonDisabled = "shop_btn_small_off";
    row.TextPrice = "<size=90%>UNDO<size=75%>\nUSE";
    return row;
}

// An empty name for Unknown or an unlisted value leaves the view's own icon in place.
std::string ShopProcessorBaseExtended::GetSpriteName(PurchaseTypes purchase) {
    switch (purchase) {
        case PurchaseTypes::Undo:
            return "shop_icon_undo";
        case PurchaseTypes::Destroy:
            return "shop_icon_destroy";
        case PurchaseTypes::Upgrade:
            return "shop_icon_upgrade";
        case PurchaseTypes::Continue:
            return "shop_icon_continue";
        case PurchaseTypes::Unknown:
            break;
    }
    return "";
}

Engine::Tasks::Future<> ShopProcessorBaseExtended::ProcessWatchVideo(ShopController controller,
                                                                     PurchaseTypes purchase,
                                                                     PurchaseGrades grade,
                                                                     std::int32_t count) {
    // Asked again at the press, since the row's enabled state was fixed when it was built and a
    // disabled row still forwards presses. Returning before the pause leaves the countdown
    // running.
    if (!Shop.RewardedCanShow()) {
        return Engine::Tasks::Future<>::Completed();
    }
    // Both steps below capture this strong reference, so the processor survives being replaced by
    // the window while the video is still playing.
    const auto keep = shared_from_this();
    std::string source = VideoSource(purchase);
    if (controller != nullptr) {
        // Without the pause the countdown could run out behind the video and fire its end
        // callback. The second step below releases it whatever status it is given.
        controller->Pause();
    }
    return Shop.WatchRewarded(
        std::move(source),
        {[keep, purchase, grade, count] { keep->OnPurchased(true, purchase, grade, count); },
         [keep, controller](RewardedStatuses) {
             if (controller != nullptr) {
                 controller->Unpause();
             }
         }});
}

void ShopProcessorBaseExtended::ProcessReduce(const ShopController& controller,
                                              const ShopResource& resource,
                                              std::int32_t reduceCount) {
    static_cast<void>(controller);
    // Spending down to exactly zero is allowed: 1 held at a price of 1 leaves 0 and succeeds,
    // while 0 held gives -1, so the value stays untouched and the failure is reported.
    if (resource->Value() - reduceCount < 0) {
        OnReduced(false);
        return;
    }
    // Paid before OnReduced, so an override that reads the resource sees the reduced count.
    resource->SetValue(resource->Value() - reduceCount);
    OnReduced(true);
}

}  // namespace Game::Menus
