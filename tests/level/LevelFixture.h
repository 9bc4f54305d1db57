/*
 * Builds a playable level in code for each test. The constructor makes the camera, cell template,
 * grid, windows, routers, boosters and analytics, hands them to the level and only then
 * initializes it. Parameters such as Score and IsUndoUsable are shared pointers that the level and
 * its helper services hold too, so a test can set or read the very values the level works with.
 * Tests begin a round, move time on in fixed frames with Step, and use Settle to wait for the
 * moment when moves are allowed.
 */
#pragma once

// The level on a small board of its own: a real grid, a hand-built item template, the booster
// service, the sound player (never set up, so silent) and two routers of windows that take the
// level's screen roles. Nothing above the level is linked.

#include <cstdint>
#include <memory>

#include "board/ItemsProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/signals/Parameter.h"
#include "level/Level.h"
#include "level/LevelScreens.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/FirebaseService.h"
#include "platform/analytics/ModelPlayerStat.h"
#include "platform/sound/SoundsPlayer.h"
#include "presentation/grid/Cell.h"
#include "presentation/grid/Grid.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"
#include "sequencer/Act.h"
#include "services/boosters/BoosterService.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestItem.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Router.h"
#include "windows/routing/SingleSwitcher.h"
#include "windows/routing/SwapSwitcher.h"

namespace LevelSupport {

// Gives a cell a highlight with nothing to play. Both calls return a sequence without parts
// instead of null, so a caller still gets a real act that it can run or chain.
class QuietHighlight final : public Game::Mechanics::CellHighlight {
public:
    std::shared_ptr<Frame::IAct> Show() override { return Frame::Act::Sequence(); }
    std::shared_ptr<Frame::IAct> Hide() override { return Frame::Act::Sequence(); }
    void Hidden() override {}
};

// Joins the routing window and a screen role in one object, which is what lets the level find a
// window by its role. A role that gains a pure virtual method needs it implemented here, or the
// window can no longer be constructed.
template <class Role>
class RoleWindow final : public Frame::Routing::Window, public Role {
public:
    void OnInitialize(const std::any&) override {}
};

class LevelTest : public Support::EngineTest {
protected:
    // The same constant sets the length of a frame and converts seconds into frames, so the two
    // cannot drift apart.
    static constexpr float Delta = 1.0f / 30.0f;
    using Router =
        Frame::Routing::Router<Frame::Routing::SingleSwitcher<Frame::Routing::SwapSwitcher>,
                               Frame::Routing::LastQueuing>;
    // One parameter has several holders at once, and a value set through one pointer is seen
    // through all of them.
    template <class T>
    using Shared = std::shared_ptr<Frame::Signals::Parameter<T>>;

    // The in-class initializers run before this body, so Score, IsUndoUsable and the other shared
    // parameters already exist when they are handed on here.
    LevelTest() {
        SetFrameDelta(Delta);
        Engine::Screen::SetSize(540, 960);
        mCamera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        mCamera->SetOrthographicSize(8.0f);

        auto* cellTemplate = Engine::GameObject::Create("CellTemplate");
        // Switched off before any component is added, so the template does not take part in the
        // scene as a cell of its own.
        cellTemplate->SetActive(false);
        auto* cell = cellTemplate->AddComponent<Game::Mechanics::Cell>();
        cell->SetDefault(Engine::GameObject::Create("Default", cellTemplate)
                             ->AddComponent<Engine::SpriteRenderer>());
        cell->SetClickableSequencer(cellTemplate->AddComponent<QuietHighlight>());
        mGrid = Engine::GameObject::Create("Grid")->AddComponent<Game::Mechanics::Grid>();
        mGrid->SetCellTemplate(cell);
        mGrid->SetStep(1.0f);
        // Follows the template and the step, so that both are in place when the grid initializes.
        mGrid->Initialize(Game::Mechanics::BoardSize);

        Home = Window<Game::Mechanics::IHomeScreen>("Home");
        GameScreen = Window<Game::Mechanics::IGameScreen>("Game");
        Win = Window<Game::Mechanics::IWinScreen>("Win");
        Continue = Window<Game::Mechanics::IContinueScreen>("Continue");
        // The level looks for the offer among its popups and for the other screens among its
        // menus, so a window added to the wrong router would not be found.
        auto menus = std::make_shared<Router>(mCamera, 0, 1);
        menus->Add(*Home);
        menus->Add(*GameScreen);
        menus->Add(*Win);
        auto popups = std::make_shared<Router>(mCamera, 10, 1);
        popups->Add(*Continue);

        auto boosters = std::make_shared<Game::Services::BoosterService>();
        // These three flags are the same pointers the level receives below, so service and level
        // share one value. The cancel flag is created here and reaches the level only through the
        // service.
        boosters->IsUndoUsable = IsUndoUsable;
        boosters->IsDestroyUsable = IsDestroyUsable;
        boosters->IsUpgradeUsable = IsUpgradeUsable;
        boosters->IsCancelUsable = std::make_shared<Frame::Signals::Parameter<bool>>(false);

        mLevel = Engine::GameObject::Create("Level")->AddComponent<Game::Mechanics::Level>();
        auto& level = *mLevel;
        level.Item = TestItem::Build(TestItem::Atlas());
        level.Grid = mGrid;
        level.Menus = menus;
        level.Popups = popups;
        level.Score = Score;
        level.ScoreMax = ScoreMax;
        level.ItemLevel = ItemLevel;
        level.IsGameOver = IsGameOver;
        level.RoundNumber = RoundNumber;
        level.MaxTransitionsCount = std::make_shared<Frame::Signals::Parameter<std::int32_t>>(250);
        level.Items = std::make_shared<Game::Providers::ItemsProvider>();
        level.Boosters = boosters;
        level.SoundsPlayer = std::make_shared<Platform::SoundPlayer::SoundsPlayer>();
        level.Analytics = MakeAnalytics();
        level.IsUndoUsable = IsUndoUsable;
        level.IsDestroyUsable = IsDestroyUsable;
        level.IsUpgradeUsable = IsUpgradeUsable;
        // Has to stay last: the call takes no arguments, so what the level needs must already be
        // in its fields.
        level.Initialize();
    }

    Game::Mechanics::Level& Level() { return *mLevel; }
    // Tests work out their waits from these values, so a changed duration moves the checks along
    // with it.
    const Game::Mechanics::LevelTimings& Timings() { return mLevel->Timings; }
    Game::Mechanics::Field& Board() { return mLevel->GetFields()->Primary(); }
    // The cast drops the fraction: 0.05 s is one and a half frames and gives 1. Even 3.0f gives 89
    // and not 90, because Delta as a float lies just above one thirtieth. Checks made after a due
    // time therefore need a margin.
    static int Frames(float seconds) { return static_cast<int>(seconds / Delta); }

    // Steps until moves are allowed again (at most limit frames); false on time-out.
    bool Settle(int limit = 600) {
        // The condition is tested before the first step, so no frame passes when moves are already
        // allowed. The default limit of 600 frames is 20 s of game time.
        for (int i = 0; i < limit && !mLevel->IsMoveAllowed(); ++i) {
            Step(1);
        }
        // Asked once more after the loop, so a level that settles in the very last frame still
        // counts as settled.
        return mLevel->IsMoveAllowed();
    }

    // Returns with the board dealt and moves allowed. A failed ASSERT leaves only this helper: the
    // test is marked as failed, but its body goes on after the call.
    void StartGame() {
        mLevel->PlayAnimated(Engine::Vector2{270.0f, 480.0f});
        Step(Frames(3.0f));
        ASSERT_TRUE(Settle());
    }

    // Reads the active flag of the window's own object and nothing about its parents or its
    // drawing. The pointer must not be null.
    static bool IsShown(const Frame::Routing::Window* window) {
        return window->GetGameObject().ActiveSelf();
    }

    // GoogleTest builds a new fixture object for each test, so these parameters start from zero or
    // false every time.
    Shared<std::int64_t> Score = std::make_shared<Frame::Signals::Parameter<std::int64_t>>(0);
    Shared<std::int64_t> ScoreMax = std::make_shared<Frame::Signals::Parameter<std::int64_t>>(0);
    Shared<std::int64_t> ItemLevel = std::make_shared<Frame::Signals::Parameter<std::int64_t>>(0);
    Shared<bool> IsGameOver = std::make_shared<Frame::Signals::Parameter<bool>>(false);
    Shared<std::int32_t> RoundNumber = std::make_shared<Frame::Signals::Parameter<std::int32_t>>(0);
    Shared<bool> IsUndoUsable = std::make_shared<Frame::Signals::Parameter<bool>>(false);
    Shared<bool> IsDestroyUsable = std::make_shared<Frame::Signals::Parameter<bool>>(false);
    Shared<bool> IsUpgradeUsable = std::make_shared<Frame::Signals::Parameter<bool>>(false);
    Frame::Routing::Window* Home = nullptr;
    Frame::Routing::Window* GameScreen = nullptr;
    Frame::Routing::Window* Win = nullptr;
    Frame::Routing::Window* Continue = nullptr;
    // Every line logged while the test runs.
    Engine::LogCapture Log;
    // Filters the log afresh on each call and returns a new vector, so a result kept earlier does
    // not grow.
    std::vector<std::string> Errors() const { return Support::ErrorLines(Log); }

private:
    // The game's events over an analytics service that is never started: they stay in memory.
    std::shared_ptr<Game::Services::AnalyticsIntegration> MakeAnalytics() {
        auto* service = Engine::GameObject::Create("Integration")
                            ->AddComponent<Platform::Analytics::AnalyticsService>(
                                std::make_shared<Sdk::Analytics::AnalyticsSdk>(
                                    Sdk::Analytics::AnalyticsSdk::Options{
                                        {}, std::nullopt, std::nullopt, std::nullopt}),
                                std::make_shared<Sdk::Analytics::AttributionSdk>(std::nullopt));
        auto stat = std::make_shared<DefaultNamespace::ModelPlayerStat>();
        // The statistics read the fixture's own parameters for these three values; the four filled
        // in the loop below get separate ones that start at zero, so none of them is left null.
        stat->Score = Score;
        stat->ScoreMax = ScoreMax;
        stat->ItemLevel = ItemLevel;
        for (auto* other : {&stat->ItemLevelMax, &stat->BoosterUndoCount,
                            &stat->BoosterUpgradeCount, &stat->BoosterDestroyCount}) {
            *other = std::make_shared<Frame::Signals::Parameter<std::int64_t>>(0);
        }
        // The service pointer is built from an empty owner, so it points to the component without
        // owning it. The component belongs to its game object, and an owning pointer here would
        // delete it a second time.
        return std::make_shared<Game::Services::AnalyticsIntegration>(
            std::make_unique<Game::Services::FirebaseService>(
                std::shared_ptr<Platform::Analytics::AnalyticsService>(std::shared_ptr<void>{},
                                                                       service),
                stat, RoundNumber));
    }

    // The canvas is added first, so it is already on the object when the window component is
    // created.
    template <class Role>
    Frame::Routing::Window* Window(const char* name) {
        auto* object = Engine::GameObject::Create(name);
        object->AddComponent<Engine::Canvas>();
        return object->AddComponent<RoleWindow<Role>>();
    }

    // Plain pointers to components on the game objects made in the constructor; the fixture does
    // not delete them.
    Engine::Camera* mCamera = nullptr;
    Game::Mechanics::Grid* mGrid = nullptr;
    Game::Mechanics::Level* mLevel = nullptr;
};

}  // namespace LevelSupport
