/*
 * Opens the shop in the running game, presses one of its rows and checks the booster counters, the
 * board and the events that follow. Open hands the window a std::any whose content selects the
 * processor; PressRow then finds the active row by its type and clicks it. For a video row the
 * test steps until the show has left a promise in Ads->Rewarded, completes it and steps again, so
 * the purchase can be checked before the window closes. BootScripted and StartGame come first,
 * because windows and parameters are resolved from the booted container.
 */
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/shop/ShopProcessorContinue.h"
#include "screens/shop/ShopProcessorUndo.h"
#include "tests/bootstrap/ScreensFixture.h"

namespace {

using Game::Menus::PurchaseTypes;
using Game::Menus::ShopProcessorContinue;
using Game::Menus::ShopProcessorUndo;
using Game::Menus::UIShop;
using GameSupport::ScreensTest;
using Rewarded = Platform::Advertise::RewardedStatuses;

class ShopTest : public ScreensTest {
protected:
    UIShop& Shop() { return Window<UIShop>(); }
    // Opens the shop with the data and waits until it has appeared.
    void Open(std::any data) {
        Popups().Show<UIShop>(std::move(data))->Run();
        // Sent searches the events sent so far, so an event from an earlier opening would end the
        // wait too; each test here opens the shop once.
        ASSERT_TRUE(StepUntil([this] { return Sent("OnShopOpened") || Sent("OnContinueShown"); }));
    }
    bool IsShown() { return Shop().GetGameObject().ActiveSelf(); }
    // Presses the button of the shop's row of that kind.
    void PressRow(const std::string& type) {
        // Rows without a model are skipped and the first match wins. OnClick is called directly,
        // so unlike Click this needs no drawn graphic under a finger.
        for (auto* view : Views()) {
            if (view->Model() != nullptr && view->Model()->Type == type) {
                view->OnClick();
                return;
            }
        }
        FAIL() << "no row " << type;
    }
    std::vector<Game::Menus::UIShopItem*> Views() {
        std::vector<Game::Menus::UIShopItem*> views;
        // Items must not be empty: its first view only leads to the parent, whose active children
        // are then listed in sibling order.
        auto& rows = *Shop().Items.front()->GetGameObject().Parent();
        for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
            if (auto* view = rows.Child(i)->GetComponent<Game::Menus::UIShopItem>();
                view != nullptr && rows.Child(i)->ActiveSelf()) {
                views.push_back(view);
            }
        }
        return views;
    }
    // Hides the fixture's Count of analytics events: in these tests Count reads a stored
    // parameter.
    std::int64_t Count(const char* name) { return Parameter<std::int64_t>(name)->Value(); }
};

TEST_F(ShopTest, ADestroyByVideoIsCountedThenTheBoardWaitsForTheTarget) {
    BootScripted();
    StartGame();
    SetBoard({"....", "....", "..00", "...1"});
    Open(PurchaseTypes::Destroy);
    EXPECT_TRUE(Parameter<bool>("IsShopShown")->Value());
    EXPECT_EQ(Events().back(), "OnShopOpened");
    PressRow("Item.Header");
    // The click needs these frames to reach RewardedShow; until then Rewarded is empty and back()
    // has nothing to return.
    Step(2);
    Ads->Rewarded.back().SetValue(Rewarded::Reward);
    Step(2);
    EXPECT_EQ(Count("BoosterDestroyCount"), 1);
    ASSERT_TRUE(StepUntil([this] { return !IsShown(); }));
    EXPECT_FALSE(Parameter<bool>("IsShopShown")->Value());
    // The selection starts once the window is gone: the board's low relics are targets.
    ASSERT_TRUE(StepUntil([this] { return Parameter<bool>("IsCancelUsable")->Value(); }));
    Tap({2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Board().GetItem(2, 1), nullptr);
    // Buying and using are two steps: the count was 1 after the video and drops to 0 once a relic
    // has been tapped.
    EXPECT_EQ(Count("BoosterDestroyCount"), 0);
    EXPECT_TRUE(Sent("OnDestroyUsed"));
}

TEST_F(ShopTest, AnUndoByVideoTakesTheLastTurnBackWhenTheShopHasClosed) {
    BootScripted();
    StartGame();
    SetBoard({"....", "....", "....", "1..."});
    Swipe(Game::Mechanics::Directions::Right);
    ASSERT_TRUE(Settle());
    const auto afterTurn = Levels();
    Open(PurchaseTypes::Undo);
    PressRow("Item.Header");
    Step(2);
    Ads->Rewarded.back().SetValue(Rewarded::Reward);
    Step(2);
    EXPECT_EQ(Count("BoosterUndoCount"), 0);
    // The board is still as the swipe left it although the video has paid out: the undo is held
    // back until the window is gone.
    EXPECT_EQ(Levels(), afterTurn);
    ASSERT_TRUE(StepUntil([this] { return !IsShown(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Levels(), (std::vector<std::string>{"....", "....", "....", "1..."}));
    EXPECT_TRUE(Sent("OnUndoUsed"));
    EXPECT_EQ(Count("BoosterUndoCount"), 0);
}

TEST_F(ShopTest, TheContinueShopLeftAloneEndsTheGameAfter99Seconds) {
    BootScripted();
    StartGame();
    Open(PurchaseTypes::Continue);
    Step(Frames(97.0f));
    EXPECT_TRUE(IsShown());
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
    // Brackets the limit: still shown after 97 seconds, closed within 4 more, so at 101 at the
    // latest.
    ASSERT_TRUE(StepUntil([this] { return !IsShown(); }, Frames(4.0f)));
    EXPECT_TRUE(Parameter<bool>("IsGameOver")->Value());
}

TEST_F(ShopTest, ExchangingOneOfThreeUndoBoostersContinuesTheGame) {
    BootScripted();
    StartGame();
    Parameter<std::int64_t>("BoosterUndoCount")->SetValue(3);
    SetBoard({"....", "....", "....", "1..."});
    Swipe(Game::Mechanics::Directions::Right);
    ASSERT_TRUE(Settle());
    Open(PurchaseTypes::Continue);
    PressRow("Item.Regular");
    // The exchange takes one booster at the press, 3 to 2, without a video. The board goes back to
    // its state before the swipe, so a turn must have been played first.
    EXPECT_EQ(Count("BoosterUndoCount"), 2);
    ASSERT_TRUE(StepUntil([this] { return !IsShown(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Levels(), (std::vector<std::string>{"....", "....", "....", "1..."}));
    EXPECT_TRUE(Sent("OnContinueUsed"));
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
}

// Which processor the data chooses.
struct KindCase {
    std::any data;
    // The icon expected on the last row; not read when isContinue is true.
    const char* opened;
    bool isContinue;
};

class ShopKindTest : public ShopTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShopKindTest, TheDataChoosesTheShop) {
    const KindCase& row = GetParam();
    BootScripted();
    StartGame();
    Popups().Show<UIShop>(row.data)->Run();
    ASSERT_TRUE(StepUntil([this] { return Sent("OnShopOpened") || Sent("OnContinueShown"); }));
    if (row.isContinue) {
        EXPECT_NE(dynamic_cast<ShopProcessorContinue*>(Shop().Processor()), nullptr);
        EXPECT_EQ(Views().size(), 4u);
        return;
    }
    // The cast succeeds for destroy and upgrade as well, so the type alone does not tell the
    // boosters apart; the icon of the last row does.
    auto* booster = dynamic_cast<ShopProcessorUndo*>(Shop().Processor());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->Rows().size(), 2u);
    EXPECT_EQ(booster->Rows().back().SpriteIcon, row.opened);
}

// The last three cases are fallbacks: an unknown kind, the text "Destroy" in place of the enum
// value, and an empty any are all expected to open the undo shop.
INSTANTIATE_TEST_SUITE_P(
    Data, ShopKindTest,
    ::testing::Values(KindCase{PurchaseTypes::Undo, "shop_icon_undo", false},
                      KindCase{PurchaseTypes::Destroy, "shop_icon_destroy", false},
                      KindCase{PurchaseTypes::Upgrade, "shop_icon_upgrade", false},
                      KindCase{PurchaseTypes::Continue, "shop_icon_continue", true},
                      KindCase{PurchaseTypes::Unknown, "shop_icon_undo", false},
                      KindCase{std::string("Destroy"), "shop_icon_undo", false},
                      KindCase{std::any{}, "shop_icon_undo", false}));

}  // namespace
