/*
 * Composes the game: it registers parameters, storage, services, windows and platform objects in
 * one container, then starts them in a fixed order. Start registers and launches analytics, then
 * returns; the remaining steps run from FinishStartUp, reached either by the analytics answer or
 * by the time limit in Update. One waiting flag decides between these two paths, so the steps run
 * once. Each step goes through RunStep, which records its name, and Guarded turns an exception
 * into a stored failure text. Storage is ticked only after the whole start-up has succeeded.
 */
#include "bootstrap/Root.h"

#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "board/BoardSize.h"
#include "board/ItemsProvider.h"
#include "bootstrap/AdsRegistration.h"
#include "bootstrap/AnalyticsStartUp.h"
#include "bootstrap/Integration.h"
#include "bootstrap/SharedParameters.h"
#include "bootstrap/ShortNames.h"
#include "bootstrap/WindowsRegistration.h"
#include "engine/anim/AmbientMotion.h"
#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "framework/Counts.h"
#include "framework/Era.h"
#include "framework/Extensions.h"
#include "framework/Message.h"
#include "framework/Pause.h"
#include "framework/ResolvedEntry.h"
#include "framework/Settings.h"
#include "framework/Storage.h"
#include "framework/utils/TaskExtensions.h"
#include "level/Level.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "platform/sound/ConfigService.h"
#include "platform/sound/SoundsPlayer.h"
#include "presentation/grid/Grid.h"
#include "presentation/scenery/Rocks.h"
#include "screens/RoutingMessageAdapter.h"
#include "screens/TutorialService.h"
#include "screens/UIBase.h"
#include "screens/UIContinue.h"
#include "screens/UIGame.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIMessage.h"
#include "screens/UIReward.h"
#include "screens/UIShop.h"
#include "screens/UIWin.h"
#include "services/boosters/BoosterService.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"
#include "windows/routing/IRouter.h"

namespace Game {
namespace {

using Frame::Container;
using Frame::Routing::IRouter;
using SharedParameters::Resolve;
namespace Shared = SharedParameters;
using Era = Frame::Era<bool>;

// How long a message stays on screen unless tapped.
constexpr float MessageDisplayTime = 5.0f;

}  // namespace

// Only the scene is taken here; the container and services wait for Start.
Root::Root(const Prefabs::Main::GameScene& scene) : mScene(scene) {}

// Defined in this file, where the included headers complete the types that members such as the
// message adapter's unique_ptr must destroy.
Root::~Root() = default;

void Root::Start() {
    // Until home comes up only the scene is drawn: each window shows once its step has run.
    for (Frame::Routing::Window* window : std::initializer_list<Frame::Routing::Window*>{
             mScene.uiHome, mScene.uiGame, mScene.uiWin, mScene.uiContinue, mScene.uiShop,
             mScene.uiLeaderboard, mScene.uiReward, mScene.uiBase, mScene.uiMessage}) {
        window->GetGameObject().SetActive(false);
    }
    mContainer = std::make_shared<Frame::Container>();
    Engine::Tasks::Future<bool> analytics;
    // If registration or the analytics launch throws, the waiting flag is still false and the
    // storage pointer still null, so Update has nothing to do afterwards.
    const bool begun = Guarded([&] {
        RunStep("Container", [&] { Register(*mContainer); });
        // The analytics start comes first; the game goes on whatever it reports.
        RunStep("AnalyticsInitialize", [&] {
            analytics = StartAnalytics(*mContainer);
            AddDeveloperScreen(*mContainer);
        });
    });
    if (!begun) {
        return;
    }
    // Set before Then is called: were the callback to run at once on a finished future, it would
    // otherwise find the flag false and drop the start-up.
    mIsWaitingForAnalytics = true;
    analytics.Then([this](const Engine::Tasks::Future<bool>& done) {
        if (!mIsWaitingForAnalytics) {
            return;  // the wait ran out before
        }
        // Cleared before the remaining steps run, so the time limit in Update cannot start them a
        // second time.
        mIsWaitingForAnalytics = false;
        // The bool in the result is ignored, so false goes on like true. An exception stops the
        // start-up, and as no later step has begun the failure text starts with
        // "AnalyticsInitialize: ".
        Guarded([&] {
            static_cast<void>(done.Result());  // rethrows a failed start's error
            FinishStartUp();
        });
    });
}

// Runs the steps and reports whether they all finished. A std::exception ends them at the point of
// the throw, and what had been done before stays done; nothing is rolled back.
bool Root::Guarded(const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const std::exception& error) {
        // RunStep stored the step's name before entering it, so the text names the step that
        // threw.
        mStartFailure = mFailedStep + ": " + error.what();
        Engine::Log::Error("[Root] the start-up stopped at " + mStartFailure);
        return false;
    }
}

// The last two assignments are reached only when every step has returned. Until then Update does
// not tick the storage, and code that polls IsStarted, such as the autoplay bot, keeps waiting.
void Root::FinishStartUp() {
    // An empty step that marks the end of the wait in the step list and for OnStep, whether an
    // answer or the time limit ended it.
    RunStep("AnalyticsWait", [] {});
    StartUp(*mContainer);
    mStorage = mContainer->Resolve<Frame::Storage>();
    mIsStarted = true;
}

// The name is stored before the step and added to the list after it. If "Level" throws, the failed
// step is "Level" while the list still ends with "Grid".
void Root::RunStep(std::string_view name, const std::function<void()>& step) {
    mFailedStep = std::string(name);
    if (OnStep) {
        OnStep(name);
    }
    step();
    mSteps.emplace_back(name);
}

void Root::Update() {
    if (mIsWaitingForAnalytics) {
        // Unscaled time, so a slowed or stopped game clock does not stretch the wait.
        mAnalyticsWaited += Engine::Time::UnscaledDeltaTime();
        if (mAnalyticsWaited >= AnalyticsWaitLimit) {
            // Cleared first, so an answer that arrives later returns early from its callback and
            // does not start the game again.
            mIsWaitingForAnalytics = false;
            mContainer->Resolve<Platform::Analytics::AnalyticsService>()->Abandon(
                *mContainer->Resolve<Platform::Analytics::RemoteConfigParameters>());
            Engine::Log::Warning("[Root] the analytics service did not answer within " +
                                 std::to_string(static_cast<int>(AnalyticsWaitLimit)) +
                                 " seconds; the game starts without its remote values");
            Guarded([this] { FinishStartUp(); });
        }
    }
    // Null until FinishStartUp has succeeded, so a start-up that stopped halfway is not followed
    // by timed storage work.
    if (mStorage != nullptr) {
        mStorage->Tick(Engine::Time::UnscaledDeltaTime());
    }
}

// Only factories are stored here, which is why an entry may name one registered further down: the
// storage refers to the score service, which RegisterPlatform adds last. Nothing should be
// resolved before this method has returned.
void Root::Register(Frame::Container& container) {
    container.Register<Frame::Settings>();
    RegisterParameters(container);
    RegisterStorage(container);
    RegisterRemoteConfigParameters(container);
    RegisterServices(container);
    RegisterWindows(container, mScene);
    RegisterPlatform(container);
}

void Root::RegisterParameters(Frame::Container& container) {
    SharedParameters::Register(container);
    container.Register<Era>(std::string(Shared::LimitedOfferEra), [](Container&) {
        using namespace std::chrono_literals;
        // Two spans in order: 48 hours with the value true, then 24 hours with false, 72 hours
        // together.
        return std::make_shared<Era>(
            std::vector<Era::Info>{Era::Info(true, 48h), Era::Info(false, 24h)});
    });
}

void Root::RegisterStorage(Frame::Container& container) {
    // Ties the saved data to its owners. Each entry below names its saved form, the object that
    // holds the live value, how to put a loaded value in and how to read the current one out.
    container.Register<Frame::Storage>([](Container& c) {
        auto storage = std::make_shared<Frame::Storage>();
        SharedParameters::AddSaved(*storage, c);
        // From its first load on, the saved setting sets the engine's ambient motion.
        Resolve(c, Shared::IsReducedMotion)->SubscribeValueChanged([](const bool& isReduced) {
            Engine::AmbientMotion::SetReduced(isReduced);
        });
        // Both names are the same here because the era is registered under an explicit name; the
        // entries below pair their own name with the short name of the service's type.
        storage->Add(Frame::ResolvedEntry<Era::State, Era>(
            c, std::string(Shared::LimitedOfferEra), std::string(Shared::LimitedOfferEra),
            [](Era& era, const Era::State& state) { era.SetState(state); },
            [](Era& era) { return era.GetState(); }, nullptr,
            // A start the calendar cannot hold, or none (the first tick), keeps the era's own.
            [](Era::State& state, std::vector<std::string>& damage) {
                return Frame::Counts::Within(state.Start.value, 1, Engine::DateTime::MaxTicks,
                                             damage);
            }));
        storage->Add(Frame::ResolvedEntry<Platform::Score::State, Platform::Score::ScoreService>(
            c, std::string(Shared::LeaderBoardState),
            std::string(Platform::Score::ScoreService::ShortName.value),
            [](Platform::Score::ScoreService& scores, const Platform::Score::State& state) {
                scores.SetState(state);
            },
            [](Platform::Score::ScoreService& scores) { return scores.GetState(); },
            // Spares copying every row each second only to find the list unchanged.
            [](const Platform::Score::ScoreService& scores,
               const std::optional<Platform::Score::State>& saved) {
                // Without a saved state the test is false at once, so a first list counts as
                // changed. Afterwards both the rows and the player id have to match.
                return saved && scores.ScoreList() == saved->Records &&
                       scores.PlayerId().value_or("") == saved->PlayerId;
            },
            &Platform::Score::ScoreService::Mend));
        // The rewards reached but not yet collected, so that a run that ends first keeps them.
        storage->Add(
            Frame::ResolvedEntry<std::vector<Services::RewardData>, Services::RewardService>(
                c, std::string(Shared::RewardQueue),
                std::string(Services::RewardService::ShortName.value),
                [](Services::RewardService& rewards,
                   const std::vector<Services::RewardData>& queue) { rewards.SetPending(queue); },
                [](Services::RewardService& rewards) { return rewards.Pending(); }, nullptr,
                &Services::RewardService::CheckPending));
        storage->Add(Frame::ResolvedEntry<std::optional<Mechanics::GameRecord>, Mechanics::Level>(
            c, std::string(Shared::CurrentGame), std::string(Mechanics::Level::ShortName.value),
            [](Mechanics::Level& level, const std::optional<Mechanics::GameRecord>& game) {
                // The record is handed over when the storage loads, which StartUp does before the
                // level's own Initialize. An empty optional stands for no game in progress.
                level.SetSavedGame(game);
            },
            [](Mechanics::Level& level) { return level.CurrentGame(); }, nullptr,
            // A game read only in part would resume another game: it is no game in progress.
            [](std::optional<Mechanics::GameRecord>&, Frame::StorageForms::Damage& damage) {
                return damage.empty();
            }));
        storage->SetPause(std::make_shared<Frame::Pause>());
        return storage;
    });
}

void Root::RegisterServices(Frame::Container& container) {
    container.Register<Services::TutorialService>([](Container&) {
        return std::make_shared<Services::TutorialService>(
            Services::TutorialService::GamePhrases());
    });
    // The first callback makes the object and the second wires it. The usable switches resolved
    // here are the same parameters the level receives for undo, destroy and upgrade, so both work
    // on one shared state.
    container.Register<Services::BoosterService>(
        [](Container&) { return std::make_shared<Services::BoosterService>(); },
        [](Container& c, Services::BoosterService& boosters) {
            boosters.UpgradeMaxLevel = 2;
            boosters.DestroyMaxLevel = 2;
            boosters.IsUndoUsable = Resolve(c, Shared::IsUndoUsable);
            boosters.IsDestroyUsable = Resolve(c, Shared::IsDestroyUsable);
            boosters.IsUpgradeUsable = Resolve(c, Shared::IsUpgradeUsable);
            boosters.IsCancelUsable = Resolve(c, Shared::IsCancelUsable);
        });
    container.Register<Providers::ItemsProvider>(
        [](Container&) { return std::make_shared<Providers::ItemsProvider>(); });
    // The service meets the storage from both sides: the storage saves its pending rewards, and it
    // asks the storage to save whenever they change.
    container.Register<Services::RewardService>(
        [](Container&) { return std::make_shared<Services::RewardService>(); },
        [](Container& c, Services::RewardService& rewards) {
            rewards.Popups = c.Resolve<IRouter>(PopupsRouter);
            rewards.Score = Resolve(c, Shared::Score);
            rewards.ScoreMax = Resolve(c, Shared::ScoreMax);
            rewards.ItemLevel = Resolve(c, Shared::ItemLevel);
            rewards.RewardScore = Resolve(c, Shared::RewardScore);
            rewards.RewardRecord = Resolve(c, Shared::RewardRecord);
            rewards.RewardArtifact = Resolve(c, Shared::RewardArtifact);
            // Each reward queued or granted is written at once: a run that is killed keeps it.
            std::weak_ptr<Frame::Storage> storage = c.Resolve<Frame::Storage>();
            // Held weakly, so that the service does not keep the storage alive through its own
            // callback; once the storage is gone the call does nothing.
            rewards.OnPendingChanged = [storage] {
                if (const auto alive = storage.lock()) {
                    alive->Save();
                }
            };
        });
    // The scene built this object, and the container just gives access to it. The level and the
    // rocks below are handed out in the same way.
    container.Register<Mechanics::Grid>([this](Container&) { return mScene.grid; });
    container.Register<Mechanics::Level>(
        [this](Container&) { return mScene.level; },
        [](Container& c, Mechanics::Level& level) {
            level.Boosters = c.Resolve<Services::BoosterService>();
            level.Rewards = c.Resolve<Services::RewardService>();
            level.Score = Resolve(c, Shared::Score);
            level.ScoreMax = Resolve(c, Shared::ScoreMax);
            level.ItemLevel = Resolve(c, Shared::ItemLevel);
            // A plain pointer, unlike the services above: the rocks come from the scene.
            level.Rocks = c.Resolve<Mechanics::Rocks>().get();
            level.Menus = c.Resolve<IRouter>(MenusRouter);
            level.Popups = c.Resolve<IRouter>(PopupsRouter);
            level.Items = c.Resolve<Providers::ItemsProvider>();
            level.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            level.IsGameOver = Resolve(c, Shared::IsGameOver);
            level.IsUndoUsable = Resolve(c, Shared::IsUndoUsable);
            level.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            level.RoundNumber = Resolve(c, Shared::RoundNumber);
            level.IsDestroyUsable = Resolve(c, Shared::IsDestroyUsable);
            level.IsUpgradeUsable = Resolve(c, Shared::IsUpgradeUsable);
            level.MaxTransitionsCount = Resolve(c, Shared::MaxTransitionsLength);
        });
    container.Register<Frame::Message>([this](Container&) {
        // Root keeps the adapter because the message is given a reference to it, not ownership;
        // the adapter has to live as long as the message is in use.
        mMessageAdapter = std::make_unique<Menus::RoutingMessageAdapter>(*mScene.uiMessage);
        return std::make_shared<Frame::Message>(*mMessageAdapter, MessageDisplayTime);
    });
    container.Register<Mechanics::Rocks>([this](Container&) { return mScene.rocks; });
}

void Root::RegisterPlatform(Frame::Container& container) {
    container.Register<Platform::SoundPlayer::SoundsPlayer>([](Container& c) {
        // The player is shared with the integration. One put there through SetSoundsPlayer has to
        // be set before this factory runs.
        auto player = Platform::Integration::Instance().GetSoundsPlayer();
        std::weak_ptr<Platform::SoundPlayer::SoundsPlayer> weak = player;
        // The setting says enabled while the player wants mute, hence the negation: true unmutes,
        // false mutes. The weak pointer keeps the subscription from prolonging the player's life.
        Resolve(c, Shared::IsSoundEnabled)->SubscribeValueChanged([weak](const bool& enabled) {
            if (const auto alive = weak.lock()) {
                alive->SetIsMute(!enabled);
            }
        });
        return player;
    });
    RegisterAnalytics(container);
    container.Register<Services::ConfigService>(
        [](Container&) { return std::make_shared<Services::ConfigService>(); });
    RegisterAds(container);
    container.Register<Platform::Score::ScoreService>(
        [](Container&) { return Platform::Integration::Instance().GetScoreService(); });
}

// The order matters: saved values come in before the parts that use them, and home is shown last.
// A step that throws leaves the ones after it unrun.
void Root::StartUp(Frame::Container& container) {
    // The analytics wait is over: the remote switches are set before the mediator reads them.
    RunStep("AdMediator", [&] { StartAds(container); });
    RunStep("Settings", [&] { container.Resolve<Frame::Settings>()->Initialize(); });
    // The era first gets the present local time as its start; the storage step after it can then
    // put a saved state in its place.
    RunStep("LimitedOfferEra", [&] {
        container.Resolve<Era>(Shared::LimitedOfferEra)->Initialize(Engine::LocalClock::Now());
    });
    // Loads the saved state into the parameters and services, so it precedes the sound player,
    // which takes the sound setting, and the level, which takes the saved game.
    RunStep("Storage", [&] { container.Resolve<Frame::Storage>()->Initialize(); });
    RunStep("Message", [&] { container.Resolve<Frame::Message>()->Initialize(); });
    const auto config = container.Resolve<Services::ConfigService>();
    const auto sounds = container.Resolve<Platform::SoundPlayer::SoundsPlayer>();
    RunStep("SoundsPlayer", [&] {
        sounds->Initialize(config->Sounds, Resolve(container, Shared::IsSoundEnabled));
    });
    // Needs the player initialised by the step before. One track is drawn at random from the
    // configured music and passed by its text name.
    RunStep("Music", [&] {
        const auto music = Frame::Extensions::GetRandom(config->Music);
        Platform::Utils::TaskExtensions::Await(
            sounds->PlayMusic(std::string(DefaultNamespace::ToString(music))));
    });
    RunStep("Grid",
            [&] { container.Resolve<Mechanics::Grid>()->Initialize(Mechanics::BoardSize); });
    RunStep("Level", [&] { container.Resolve<Mechanics::Level>()->Initialize(); });
    RunStep("RewardService", [&] { container.Resolve<Services::RewardService>()->Initialize(); });
    RunStep("ScoreService",
            [&] { container.Resolve<Platform::Score::ScoreService>()->Initialize(); });
    // Start switched this window off with the others. It is not shown through a router here, so it
    // is activated and initialised by hand.
    RunStep("UIBase", [&] {
        const auto base = container.Resolve<Menus::UIBase>();
        base->GetGameObject().SetActive(true);
        base->OnInitialize({});
    });
    // Shown through the menus router once the level, rewards and scores are initialised, so that
    // the player can act only on a game that is ready.
    RunStep("UIHome",
            [&] { container.Resolve<IRouter>(MenusRouter)->Show<Menus::UIHome>()->Run(); });
}

// The scene is built first because the root's constructor takes its objects. The returned root is
// not started yet: wait for IsStarted before resolving from its container.
Root* BuildGame() {
    const Prefabs::Main::GameScene scene = Prefabs::Main::BuildGameScene();
    auto* object = Engine::GameObject::Create("Root");
    return object->AddComponent<Root>(scene);
}

}  // namespace Game
