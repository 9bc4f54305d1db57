/*
 * Registers the two routers and the scene's windows with the container. A router's function
 * resolves its windows and adds them; a window's registration has one function that returns the
 * scene's object and a second that fills in its parameters, services and level. The lookups run
 * one way: the menus router asks for UIHome and UIWin, these ask for the popups router, and that
 * asks for its four popups, whose registrations ask for no router. A popup that resolved a router
 * here would close the circle.
 */
#include "bootstrap/WindowsRegistration.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/ItemsProvider.h"
#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "bootstrap/ShortNames.h"
#include "framework/Container.h"
#include "framework/Era.h"
#include "framework/Message.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundsPlayer.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/game/ScreenLayout.h"
#include "screens/TutorialService.h"
#include "screens/UIBase.h"
#include "screens/UIContinue.h"
#include "screens/UIGame.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UIShop.h"
#include "screens/UITutorial.h"
#include "screens/UIWin.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"
#include "windows/routing/IRouter.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Router.h"
#include "windows/routing/SingleSwitcher.h"
#include "windows/routing/SwapSwitcher.h"

namespace Game {
namespace {

using Frame::Container;
using Frame::Routing::IRouter;
using SharedParameters::Resolve;
namespace Shared = SharedParameters;
using Era = Frame::Era<bool>;
using MenuRouter =
    Frame::Routing::Router<Frame::Routing::SingleSwitcher<Frame::Routing::SwapSwitcher>,
                           Frame::Routing::LastQueuing>;

}  // namespace

// Every lookup sits inside a function handed to the container, so services registered after this
// call can still be found, provided they are there when a window or router is first resolved. The
// functions capture the scene by value because they may run after the reference passed in here has
// gone.
void RegisterWindows(Frame::Container& container, const Prefabs::Main::GameScene& scene) {
    // Both routers are registered as IRouter, so only the name tells them apart; a lookup has to
    // pass MenusRouter or PopupsRouter.
    container.Register<IRouter>(
        std::string(Root::MenusRouter), [scene](Container& c) -> std::shared_ptr<IRouter> {
            auto router =
                std::make_shared<MenuRouter>(scene.camera, Prefabs::Main::Layout::MenusOrder, 1);
            // The resolved pointers are dereferenced unchecked, so these windows must be
            // registered by the time the router is resolved.
            router->Add(*c.Resolve<Menus::UIHome>());
            router->Add(*c.Resolve<Menus::UIGame>());
            router->Add(*c.Resolve<Menus::UIWin>());
            return router;
        });
    container.Register<IRouter>(
        std::string(Root::PopupsRouter), [scene](Container& c) -> std::shared_ptr<IRouter> {
            // Built like the menus router, apart from the sorting constant and the windows added.
            auto router =
                std::make_shared<MenuRouter>(scene.camera, Prefabs::Main::Layout::PopupsOrder, 1);
            router->Add(*c.Resolve<Menus::UIShop>());
            router->Add(*c.Resolve<Menus::UIContinue>());
            router->Add(*c.Resolve<Menus::UILeaderboard>());
            router->Add(*c.Resolve<Menus::UIReward>());
            // The first game's tutorial waits, hidden, while any popup is open.
            scene.uiGame->UITutorial->IsPopupShown = [popups = std::weak_ptr(router)] {
                const auto router = popups.lock();
                // Not std::ranges: the browser build's library has no ranges algorithms.
                return router != nullptr &&
                       std::any_of(router->begin(), router->end(),
                                   [](const Frame::Routing::Window* window) {
                                       // One active popup is enough for true; with all four
                                       // inactive the answer is false.
                                       return window->GetGameObject().ActiveSelf();
                                   });
            };
            return router;
        });
    container.Register<Menus::UIBase>(
        [scene](Container&) { return scene.uiBase; },
        [](Container& c, Menus::UIBase& window) {
            // The window receives the parameter objects, not their present values, so it can
            // follow a later change of either switch.
            window.IsSoundEnabled = Resolve(c, Shared::IsSoundEnabled);
            window.IsReducedMotion = Resolve(c, Shared::IsReducedMotion);
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
        });
    container.Register<Menus::UIHome>([scene](Container&) { return scene.uiHome; },
                                      [](Container& c, Menus::UIHome& window) {
                                          window.Atlas = Prefabs::Board::Atlas();
                                          window.Items = c.Resolve<Providers::ItemsProvider>();
                                          window.ScoreMax = Resolve(c, Shared::ScoreMax);
                                          window.ItemLevelMax = Resolve(c, Shared::ItemLevelMax);
                                          // Resolving the popups router brings in its four windows
                                          // and what they need, so those must be registered before
                                          // UIHome is resolved.
                                          window.Popups = c.Resolve<IRouter>(Root::PopupsRouter);
                                          window.Analytics =
                                              c.Resolve<Services::AnalyticsIntegration>();
                                          // A raw pointer: the shared one ends with this
                                          // statement, so the container must go on holding the
                                          // level for as long as the window uses it. The same
                                          // holds for UIGame, UIShop, UIContinue and UIReward.
                                          window.Level = c.Resolve<Mechanics::Level>().get();
                                      });
    container.Register<Menus::UIGame>(
        [scene](Container&) { return scene.uiGame; },
        [](Container& c, Menus::UIGame& window) {
            window.Score = Resolve(c, Shared::Score);
            window.ScoreMax = Resolve(c, Shared::ScoreMax);
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Message = c.Resolve<Frame::Message>();
            // UIShop and UIReward resolve these three counts by the same keys, so a booster gained
            // there and one spent here meet in one parameter.
            window.BoosterUndoCount = Resolve(c, Shared::BoosterUndoCount);
            window.BoosterDestroyCount = Resolve(c, Shared::BoosterDestroyCount);
            window.BoosterUpgradeCount = Resolve(c, Shared::BoosterUpgradeCount);
            window.IsGameOver = Resolve(c, Shared::IsGameOver);
            window.IsUndoUsable = Resolve(c, Shared::IsUndoUsable);
            window.IsDestroyUsable = Resolve(c, Shared::IsDestroyUsable);
            window.IsUpgradeUsable = Resolve(c, Shared::IsUpgradeUsable);
            window.IsCancelUsable = Resolve(c, Shared::IsCancelUsable);
            // UIShop resolves this flag too, which links the two windows without either holding
            // the other.
            window.IsShopShown = Resolve(c, Shared::IsShopShown);
            window.TutorialService = c.Resolve<Services::TutorialService>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.IsTutorialActive = Resolve(c, Shared::IsTutorialActive);
        });
    container.Register<Menus::UIWin>(
        [scene](Container&) { return scene.uiWin; },
        [](Container& c, Menus::UIWin& window) {
            window.Atlas = Prefabs::Board::Atlas();
            window.Items = c.Resolve<Providers::ItemsProvider>();
            // Pairs the run's values with the records: Score and ItemLevel start afresh with each
            // run of the program, while ScoreMax and ItemLevelMax are saved.
            window.Score = Resolve(c, Shared::Score);
            window.ItemLevel = Resolve(c, Shared::ItemLevel);
            window.ScoreMax = Resolve(c, Shared::ScoreMax);
            window.ItemLevelMax = Resolve(c, Shared::ItemLevelMax);
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.ScoreService = c.Resolve<Platform::Score::ScoreService>();
            window.Popups = c.Resolve<IRouter>(Root::PopupsRouter);
        });
    container.Register<Menus::UIShop>(
        [scene](Container&) { return scene.uiShop; },
        [](Container& c, Menus::UIShop& window) {
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.BoosterUndoCount = Resolve(c, Shared::BoosterUndoCount);
            window.BoosterDestroyCount = Resolve(c, Shared::BoosterDestroyCount);
            window.BoosterUpgradeCount = Resolve(c, Shared::BoosterUpgradeCount);
            // The key is a plain name, not a Key with a type, so the lookup goes straight to the
            // container, and Era<bool> must match the type registered under that name.
            window.LimitedOfferEra = c.Resolve<Era>(Shared::LimitedOfferEra);
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.IsShopShown = Resolve(c, Shared::IsShopShown);
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
        });
    container.Register<Menus::UIContinue>(
        [scene](Container&) { return scene.uiContinue; },
        [](Container& c, Menus::UIContinue& window) {
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.Message = c.Resolve<Frame::Message>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
        });
    container.Register<Menus::UILeaderboard>([scene](Container&) { return scene.uiLeaderboard; },
                                             [](Container& c, Menus::UILeaderboard& window) {
                                                 // The same service type that UIWin resolves, and all
                                                 // this popup needs from the container.
                                                 window.ScoreService =
                                                     c.Resolve<Platform::Score::ScoreService>();
                                             });
    container.Register<Menus::UIReward>(
        [scene](Container&) { return scene.uiReward; },
        [](Container& c, Menus::UIReward& window) {
            window.Atlas = Prefabs::Board::Atlas();
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.Items = c.Resolve<Providers::ItemsProvider>();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Message = c.Resolve<Frame::Message>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.BoosterUndoCount = Resolve(c, Shared::BoosterUndoCount);
            window.BoosterDestroyCount = Resolve(c, Shared::BoosterDestroyCount);
            window.BoosterUpgradeCount = Resolve(c, Shared::BoosterUpgradeCount);
            // The rewards come through this service; the window is not given the saved reward
            // parameters themselves.
            window.RewardService = c.Resolve<Services::RewardService>();
        });
}

}  // namespace Game
