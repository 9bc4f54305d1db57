/*
 * Drives routers with real switchers and queues through whole showings, and checks what the
 * windows hear, in which order, and what is left in the queue. A test adds windows to a router,
 * calls Show to queue an entry, and sets it going with Run or by waiting for the window to appear
 * or close. The windows' callbacks end up in the fixture's journal, and the waits step frames
 * until a line or a result turns up. Closing a window hands its result to whoever waits on that
 * showing.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tests/windows/routing/RoutingTest.h"
#include "windows/routing/PopupSwitcher.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Router.h"
#include "windows/routing/SingleSwitcher.h"
#include "windows/routing/SwapSwitcher.h"
#include "windows/routing/WindowLifecycler.h"

namespace {

using namespace RoutingSupport;
using Frame::Routing::LastQueuing;
using Frame::Routing::PopupSwitcher;
using Frame::Routing::Router;
using Frame::Routing::RouterBase;
using Frame::Routing::SingleSwitcher;
using Frame::Routing::SwapSwitcher;

// The Menus and Popups displays.
using Display = Router<SingleSwitcher<SwapSwitcher>, LastQueuing>;

class RouterTest : public RoutingTest {
protected:
    // The window held by the queue entry at index.
    template <class R>
    static const Frame::Routing::Window* QueuedWindow(const R& router, std::size_t index) {
        // Index 0 is the oldest entry: with a popup over the home window, home is 0 and the popup
        // 1.
        return router.PresentationalQueue().Nodes().at(index)->Value()->GetWindow();
    }

    // FrameOf gives -1 for a line that is not in the journal. An OnAppeared left from an earlier
    // showing would end the wait at once, so the journal must be cleared before a window is
    // awaited again.
    bool Appeared(const std::string& window) {
        return StepUntil([&] { return mJournal.FrameOf(window + ".OnAppeared") >= 0; });
    }
};

TEST_F(RouterTest, OneShowingCallsTheWindowInOrderAndYieldsWhatItClosedWith) {
    Display menus(MakeCamera(), 0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus.Add(*home);

    // Closed also starts the routing, so no Run is needed here.
    auto closed = menus.Show<HomeWindow>(7)->Closed();
    ASSERT_TRUE(Appeared("Home"));
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    EXPECT_FALSE(closed.IsCompleted());

    home->Close(std::string("done"));
    ASSERT_TRUE(StepUntil([&] { return closed.IsCompleted(); }));
    // The opposite pose is set before each animation, Hidden before Show and Shown before Hide.
    // The list is complete once closed has its result, so a waiter goes on only after OnDispose.
    EXPECT_EQ(
        mJournal.Texts(),
        (Texts{"Home.OnInitialize(7)", "Home.OnAppearing", "Home.anim.Hidden", "Home.anim.Show+",
               "Home.anim.Show-", "Home.OnAppeared", "Home.OnDisappearing", "Home.anim.Shown",
               "Home.anim.Hide+", "Home.anim.Hide-", "Home.OnDisappeared", "Home.OnDispose"}));
    EXPECT_EQ(Describe(closed.Result()), "done");
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
    EXPECT_EQ(menus.PresentationalQueue().Count(), 0u);
}

TEST_F(RouterTest, TheWindowStaysHiddenUntilTheRoutingIsRun) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus.Add(*home);
    EXPECT_FALSE(home->GetGameObject().ActiveSelf()) << "adding deactivates";

    auto routing = menus.Show<HomeWindow>(1);
    Step(10);
    EXPECT_TRUE(mJournal.Texts().empty());
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
    EXPECT_EQ(menus.PresentationalQueue().Count(), 1u) << "queued at once, shown when run";

    routing->Run();
    routing.reset();  // the caller need not keep the handle
    ASSERT_TRUE(Appeared("Home"));
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
}

// Show returns a usable routing even for a type that was not added, so callers can run it and wait
// on it without a null check. Closed is complete without a Step and holds an empty result.
TEST_F(RouterTest, AWindowTypeTheRouterDoesNotHoldShowsNothingAndIsClosedAtOnce) {
    Display menus(0, 1);
    menus.Add(*MakeWindow<HomeWindow>("Home"));
    Engine::LogCapture log;

    auto routing = menus.Show<GameWindow>(1);
    routing->Run();
    auto closed = routing->Closed();
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(closed.Result().has_value());
    Step(5);
    EXPECT_TRUE(mJournal.Texts().empty());
    EXPECT_EQ(menus.PresentationalQueue().Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// The order of Add decides: special counts as a ShopWindow and was added before shop, so it is
// found first. Show picks its window in the same way, as the absence of a line from shop proves.
TEST_F(RouterTest, ResolveFindsTheFirstWindowOfTheTypeOrDerivedFromIt) {
    Display popups(10, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    auto* special = MakeWindow<SpecialShopWindow>("Special");
    auto* shop = MakeWindow<ShopWindow>("Shop");
    popups.Add(*home);
    popups.Add(*special);
    popups.Add(*shop);

    EXPECT_EQ(popups.Resolve<ShopWindow>(), special);
    EXPECT_EQ(popups.Resolve<HomeWindow>(), home);
    EXPECT_EQ(popups.Resolve<GameWindow>(), nullptr);
    std::vector<Frame::Routing::Window*> windows(popups.begin(), popups.end());
    EXPECT_EQ(windows, (std::vector<Frame::Routing::Window*>{home, special, shop}));

    popups.Show<ShopWindow>(1)->Run();
    ASSERT_TRUE(Appeared("Special"));
    EXPECT_EQ(mJournal.FrameOf("Shop.OnInitialize(1)"), -1);
}

// The old showing is taken down completely, through OnDispose, before the window is initialised
// with 2. Both showings use the same window object, so their callbacks must not overlap.
TEST_F(RouterTest, ShowingTheCurrentWindowAgainHidesItAndShowsItWithTheNewData) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus.Add(*home);
    auto firstClosed = menus.Show<HomeWindow>(1)->Closed();
    ASSERT_TRUE(Appeared("Home"));
    mJournal.Clear();

    menus.Show<HomeWindow>(2)->Run();
    ASSERT_TRUE(Appeared("Home"));
    EXPECT_EQ(
        mJournal.Texts(),
        (Texts{"Home.OnDisappearing", "Home.anim.Shown", "Home.anim.Hide+", "Home.anim.Hide-",
               "Home.OnDisappeared", "Home.OnDispose", "Home.OnInitialize(2)", "Home.OnAppearing",
               "Home.anim.Hidden", "Home.anim.Show+", "Home.anim.Show-", "Home.OnAppeared"}));
    ASSERT_TRUE(StepUntil([&] { return firstClosed.IsCompleted(); }))
        << "the old entry was disposed, and with it the wait for its close";
    EXPECT_FALSE(firstClosed.Result().has_value());
    ASSERT_EQ(menus.PresentationalQueue().Count(), 1u);
    EXPECT_EQ(QueuedWindow(menus, 0), home);
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
}

TEST_F(RouterTest, APopupStaysOverTheCurrentWindowAndClosingItLeavesThatWindowAsItWas) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home", {.canvasOrders = {2}});
    auto* win = MakeWindow<WinWindow>("Win");
    menus.Add(*home);
    menus.Add(*win);
    menus.Show<HomeWindow>(1)->Run();
    ASSERT_TRUE(Appeared("Home"));
    mJournal.Clear();

    // The switcher passed to Show is used for this entry in place of the display's own, which
    // would have replaced the home window.
    menus.Show<WinWindow>(std::make_shared<PopupSwitcher>(), 3)->Run();
    ASSERT_TRUE(Appeared("Win"));
    Step(3);
    ASSERT_EQ(menus.PresentationalQueue().Count(), 2u);
    EXPECT_EQ(QueuedWindow(menus, 0), home);
    EXPECT_EQ(QueuedWindow(menus, 1), win);
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    // Home's root sits at the offset 0 and its nested canvas at 0 + 2. The popup starts one gap
    // above the highest of these, at 2 + 1 = 3.
    EXPECT_EQ(Orders(*home), (std::vector<int>{0, 2}));
    EXPECT_EQ(Orders(*win), (std::vector<int>{3})) << "drawn above the home window";

    win->Close();
    ASSERT_TRUE(StepUntil([&] { return menus.PresentationalQueue().Count() == 1; }));
    EXPECT_EQ(QueuedWindow(menus, 0), home);
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    for (const auto& text : mJournal.Texts()) {
        EXPECT_NE(text.rfind("Home.", 0), 0u) << "the home window heard " << text;
    }
}

TEST_F(RouterTest, AWindowWithoutShowAnimatorAppearsInOneStep) {
    Display menus(0, 1);
    auto* game = MakeWindow<GameWindow>("Game", {.animation = -1.0f});
    menus.Add(*game);

    auto routing = std::dynamic_pointer_cast<RouterBase::Routing>(menus.Show<GameWindow>(1));
    ASSERT_NE(routing, nullptr);
    // Running the wait for the window to appear also starts the showing; there is no Run on the
    // routing.
    auto shown = Frame::Act::Run(routing->Shown());
    ASSERT_TRUE(StepUntil([&] { return shown->IsDone(); }));
    EXPECT_EQ(mJournal.Texts(),
              (Texts{"Game.OnInitialize(1)", "Game.OnAppearing", "Game.OnAppeared"}));
    const auto frame = mJournal.FrameOf("Game.OnInitialize(1)");
    // With no animation to play, the three callbacks fall into one frame.
    EXPECT_EQ(mJournal.FrameOf("Game.OnAppeared"), frame);
    // The wait sees the flag at its next poll; the sequence it sits in reports done one update on.
    EXPECT_LE(Now() - frame, 2);
}

// The waiter of a replaced window is held until the new window has appeared and then gets an empty
// result, so code after the wait runs with the new window already up.
TEST_F(RouterTest, WaitingForAWindowThatAnotherReplacesEndsWhenTheReplacementHasAppeared) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    auto* game = MakeWindow<GameWindow>("Game");
    menus.Add(*home);
    menus.Add(*game);
    auto homeClosed = menus.Show<HomeWindow>(1)->Closed();
    ASSERT_TRUE(Appeared("Home"));

    menus.Show<GameWindow>(2)->Run();
    std::int64_t completedIn = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (homeClosed.IsCompleted() && completedIn < 0) {
            completedIn = Now();
        }
        return completedIn >= 0;
    }));
    ASSERT_GE(mJournal.FrameOf("Game.OnAppeared"), 0);
    EXPECT_GE(completedIn, mJournal.FrameOf("Game.OnAppeared"));
    EXPECT_FALSE(homeClosed.Result().has_value()) << "the home window never called Close";
    // The + 1 makes this a less than or equal: the disposal and the next initialisation may share
    // a frame.
    EXPECT_LT(mJournal.FrameOf("Home.OnDispose"), mJournal.FrameOf("Game.OnInitialize(2)") + 1);

    // Its showing is over: a late Close reaches nobody.
    mJournal.Clear();
    home->Close(std::string("late"));
    Step(10);
    EXPECT_TRUE(mJournal.Texts().empty());
    ASSERT_EQ(menus.PresentationalQueue().Count(), 1u);
    EXPECT_EQ(QueuedWindow(menus, 0), game);
    EXPECT_TRUE(game->GetGameObject().ActiveSelf());
}

TEST_F(RouterTest, ASecondWindowStacksAboveTheSpanOfTheFirstAndOnlyNewEntriesRestack) {
    Display popups(10, 1);
    auto* shop = MakeWindow<ShopWindow>("Shop", {.canvasOrders = {3}, .particleOrders = {1}});
    auto* win = MakeWindow<WinWindow>("Win", {.canvasOrders = {2}});
    auto* home = MakeWindow<HomeWindow>("Home");
    popups.Add(*shop);
    popups.Add(*win);
    popups.Add(*home);

    popups.Show<ShopWindow>(1)->Run();
    // The router was made with offset 10 and gap 1. Shop's own orders 0, 3 and 1 each move up by
    // 10, which keeps their distances and gives a span of 13 - 10 = 3.
    EXPECT_EQ(Orders(*shop), (std::vector<int>{10, 13, 11})) << "lowest at the offset";
    ASSERT_TRUE(Appeared("Shop"));

    popups.Show<WinWindow>(2)->Run();
    EXPECT_EQ(Orders(*win), (std::vector<int>{14, 16})) << "10 + the first one's span 3 + 1";
    ASSERT_TRUE(StepUntil([&] { return popups.PresentationalQueue().Count() == 1; }));
    EXPECT_EQ(Orders(*win), (std::vector<int>{14, 16})) << "removing the first does not restack";

    // There is no Run here, so the new orders come from queuing itself. Win drops to 10 and 12, a
    // span of 2, and home follows at 10 + 2 + 1 = 13.
    popups.Show<HomeWindow>(std::make_shared<PopupSwitcher>(), 3);
    EXPECT_EQ(Orders(*win), (std::vector<int>{10, 12})) << "a new entry restacks the queue";
    EXPECT_EQ(Orders(*home), (std::vector<int>{13}));
}

// The particle order stays 4 instead of moving to the router's offset 10. The missing canvas is
// logged as an error, but the showing goes on to OnAppeared.
TEST_F(RouterTest, AWindowWithoutCanvasIsReportedKeepsItsOrdersAndStillShows) {
    Display popups(10, 1);
    auto* shop = MakeWindow<ShopWindow>("Shop", {.particleOrders = {4}, .rootCanvas = false});
    popups.Add(*shop);
    Engine::LogCapture log;

    popups.Show<ShopWindow>(1)->Run();
    ASSERT_TRUE(Appeared("Shop"));
    EXPECT_GE(log.CountContaining(
                  "Please, put Window script (or its descendants) on the node with Canvas script!"),
              1u);
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(Orders(*shop), (std::vector<int>{4}));
}

struct CameraCase {
    const char* name;
    bool withCamera;
};

class RouterCameraTest : public RouterTest, public ::testing::WithParamInterface<CameraCase> {};

// The nested canvas starts with a camera of its own. Both canvases must end up with the root's
// mode and the router's camera, even when that is null, so a router without a camera clears the
// one set before.
TEST_P(RouterCameraTest, EveryCanvasTakesTheRootRenderModeTheRouterCameraAndItsOwnOrder) {
    Engine::Camera* camera = GetParam().withCamera ? MakeCamera() : nullptr;
    Engine::Camera* other = MakeCamera();
    Display menus(camera, 0, 1);
    auto* home = MakeWindow<HomeWindow>("Home", {.canvasOrders = {1}});
    // The argument true includes inactive objects. The code below relies on the root canvas coming
    // first and the nested one second.
    auto canvases = home->GetGameObject().GetComponentsInChildren<Engine::Canvas>(true);
    ASSERT_EQ(canvases.size(), 2u);
    canvases[0]->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvases[1]->SetWorldCamera(other);
    menus.Add(*home);

    menus.Show<HomeWindow>(1)->Run();
    ASSERT_TRUE(Appeared("Home"));
    for (const auto* canvas : canvases) {
        EXPECT_EQ(canvas->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->WorldCamera(), camera);
        EXPECT_TRUE(canvas->OverrideSorting());
    }
}

INSTANTIATE_TEST_SUITE_P(Routers, RouterCameraTest,
                         ::testing::Values(CameraCase{"MainCamera", true},
                                           CameraCase{"NoCamera", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls before and during the hide animation overwrite the stored result, and the waiter gets the
// last one, third. The closing already under way is not started again, so its callbacks run once.
TEST_F(RouterTest, ASecondCloseWhileClosingOnlyReplacesTheResult) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus.Add(*home);
    auto closed = menus.Show<HomeWindow>(1)->Closed();
    ASSERT_TRUE(Appeared("Home"));

    home->Close(std::string("first"));
    home->Close(std::string("second"));
    Step();
    ASSERT_FALSE(closed.IsCompleted()) << "the hide animation is still running";
    home->Close(std::string("third"));
    ASSERT_TRUE(StepUntil([&] { return closed.IsCompleted(); }));
    EXPECT_EQ(Describe(closed.Result()), "third");
    const auto texts = mJournal.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Home.OnDisappearing"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Home.OnDispose"), 1);
}

// Without SingleSwitcher around it, the swap leaves the hidden window's entry in the queue, so the
// count is 2. Closing the top window initialises home again with 1, the data of that older entry.
TEST_F(RouterTest, ASwapSwitcherAloneShowsThePreviousWindowAgainWithItsOwnData) {
    Router<SwapSwitcher, LastQueuing> display(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    auto* game = MakeWindow<GameWindow>("Game");
    display.Add(*home);
    display.Add(*game);
    display.Show<HomeWindow>(1)->Run();
    ASSERT_TRUE(Appeared("Home"));
    display.Show<GameWindow>(2)->Run();
    ASSERT_TRUE(Appeared("Game"));
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
    EXPECT_EQ(display.PresentationalQueue().Count(), 2u);
    mJournal.Clear();

    game->Close();
    ASSERT_TRUE(Appeared("Home"));
    EXPECT_EQ(
        mJournal.Texts(),
        (Texts{"Game.OnDisappearing", "Game.anim.Shown", "Game.anim.Hide+", "Game.anim.Hide-",
               "Game.OnDisappeared", "Game.OnDispose", "Home.OnInitialize(1)", "Home.OnAppearing",
               "Home.anim.Hidden", "Home.anim.Show+", "Home.anim.Show-", "Home.OnAppeared"}));
    // The closed entry may leave the queue after home has appeared, so the count is waited for.
    ASSERT_TRUE(StepUntil([&] { return display.PresentationalQueue().Count() == 1; }));
    EXPECT_EQ(QueuedWindow(display, 0), home);
}

TEST_F(RouterTest, TheCloseWaitAsAnActHandsTheResultToTheNextStep) {
    Display menus(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus.Add(*home);
    std::string seen;
    auto sequence = Frame::Act::Sequence();
    // Insert returns the typed act, whose result is there by the time the following action reads
    // it; the action must therefore come after it in the sequence.
    auto typed = Frame::Act::Insert<std::any>(sequence, menus.Show<HomeWindow>(1)->ClosedAct());
    Frame::Act::Action(sequence, [&] { seen = Describe(typed->Result()); });
    auto handle = Frame::Act::Run(sequence);
    ASSERT_TRUE(Appeared("Home"));

    home->Close(std::string("collected"));
    ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); }));
    EXPECT_EQ(seen, "collected");
}

// Destroying the router in the middle of a showing ends the wait normally, with an empty result
// and no fault, so waiting code is not left hanging. The window outlives the router, and its later
// Close must not depend on it.
TEST_F(RouterTest, ARouterThatGoesAwayReleasesEveryWaiter) {
    auto menus = std::make_unique<Display>(0, 1);
    auto* home = MakeWindow<HomeWindow>("Home");
    menus->Add(*home);
    auto closed = menus->Show<HomeWindow>(1)->Closed();
    ASSERT_TRUE(Appeared("Home"));

    menus.reset();
    ASSERT_TRUE(StepUntil([&] { return closed.IsCompleted(); }));
    EXPECT_FALSE(closed.IsFaulted());
    EXPECT_FALSE(closed.Result().has_value());
    home->Close(std::string("after"));  // reaches nobody, and nothing breaks
    Step(3);
}

}  // namespace
