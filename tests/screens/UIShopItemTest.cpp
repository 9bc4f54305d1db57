/*
 * Checks how a shop row is filled from its model. Each test builds a row template, sets up a
 * ShopModel, passes it to Initialize and reads the texts and active flags back from the template's
 * widgets. A press travels the other way, from OnClick to the callback held by the model. A
 * countdown in the model goes to the row's timer if the template has one, and its digits appear
 * when that timer is ticked.
 */
#include "screens/UIShopItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIShopItemTimer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace std::chrono_literals;
using Game::Menus::ShopModel;
using Game::Menus::TitleTypes;
using Game::Menus::UIShopItem;
using Game::Menus::UIShopItemTimer;

class UIShopItemTest : public Support::EngineTest {
protected:
    // A row template with its texts and both buttons; the timer only when asked for.
    UIShopItem& Template(bool withTimer) {
        auto* object = Engine::GameObject::Create("Item.Header");
        auto* item = object->AddComponent<UIShopItem>();
        const auto text = [object](const char* name) {
            return Engine::GameObject::Create(name, object)->AddComponent<Engine::Text>();
        };
        item->TextTitle = text("Title");
        item->TextPriceEnabled = text("PriceOn");
        item->TextPriceDisabled = text("PriceOff");
        item->TextDiscount = text("Discount");
        item->ButtonEnabled =
            Engine::GameObject::Create("On", object)->AddComponent<Engine::Image>();
        item->ButtonDisabled =
            Engine::GameObject::Create("Off", object)->AddComponent<Engine::Image>();
        // Without the clock, item->Timer stays null, which is the case the last test needs.
        if (withTimer) {
            auto* clock = Engine::GameObject::Create("Clock", object);
            item->Timer = clock->AddComponent<UIShopItemTimer>();
            item->Timer->TextSeconds =
                Engine::GameObject::Create("Seconds", clock)->AddComponent<Engine::Text>();
        }
        return *item;
    }
};

TEST_F(UIShopItemTest, AnInvisibleRowIsBuiltButInactive) {
    auto& item = Template(true);
    // The second argument says whether the offer can be taken and the fourth whether the row is
    // visible. Here the offer is available but the row is hidden, so the inactive object can only
    // come from visibility.
    ShopModel row("Item.Header", true, TitleTypes::Free, false, nullptr);
    row.TextTitle = "1 <size=85%>UNDO";
    item.Initialize(row);
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
    EXPECT_EQ(item.TextTitle->GetText(), "1 <size=85%>UNDO");
    // The test never sets this sprite name; the model derives it from TitleTypes::Free.
    EXPECT_EQ(row.SpriteTitle, "shop_text_freeoffer");
}

TEST_F(UIShopItemTest, TheButtonShowsWhetherTheOfferCanBeTaken) {
    auto& item = Template(false);
    int clicks = 0;
    // The lambda holds a reference to clicks, so the counter is declared before the row and
    // outlives it.
    ShopModel row("Item.Header", false, TitleTypes::Unknown, true, [&clicks] { ++clicks; });
    row.TextPrice = "USE";
    row.Discount = 50;
    item.Initialize(row);
    EXPECT_FALSE(item.ButtonEnabled->GetGameObject().ActiveSelf());
    EXPECT_TRUE(item.ButtonDisabled->GetGameObject().ActiveSelf());
    EXPECT_FALSE(item.TextPriceEnabled->GetGameObject().ActiveSelf());
    EXPECT_EQ(item.TextPriceDisabled->GetText(), "USE");
    // The discount is set as the bare number 50; the row adds the sign and the percent.
    EXPECT_EQ(item.TextDiscount->GetText(), "+50%");
    // A disabled row still forwards the press: its offer decides.
    item.OnClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIShopItemTest, ATemplateWithoutATimerIgnoresTheRowsCountdown) {
    auto& item = Template(false);
    ShopModel row("Item.Header", true, TitleTypes::Unknown, true, nullptr);
    row.Controller = std::make_shared<UIShopItemTimer::ContiniousController>(99s);
    item.Initialize(row);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    EXPECT_EQ(item.Timer, nullptr);

    // The same model and controller are used again with a template that has a timer. Reading "99"
    // shows that the first row left the countdown untouched.
    auto& timed = Template(true);
    timed.Initialize(row);
    // A tick of zero draws the digits without taking any time off.
    timed.Timer->Tick(0.0f);
    EXPECT_EQ(timed.Timer->TextSeconds->GetText(), "99");
}

}  // namespace
