#include "bootstrap/Root.h"

#include <algorithm>

#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "board/BoardSize.h"
#include "board/ItemsProvider.h"
#include "bootstrap/AdsRegistration.h"
#include "bootstrap/AnalyticsStartUp.h"
#include "bootstrap/Integration.h"
#include "bootstrap/ShortNames.h"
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
#include "framework/signals/Parameter.h"
#include "framework/utils/TaskExtensions.h"
#include "level/Level.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "platform/sound/ConfigService.h"
#include "platform/sound/SoundsPlayer.h"
#include "presentation/grid/Grid.h"
#include "presentation/scenery/Rocks.h"
#include "scene/board/BoardAtlas.h"
#include "scene/game/ScreenLayout.h"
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
#include "screens/UITutorial.h"
#include "screens/UIWin.h"
#include "services/boosters/BoosterService.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Router.h"
#include "windows/routing/SingleSwitcher.h"
#include "windows/routing/SwapSwitcher.h"

namespace Game {
namespace {

using Frame::Container;
using Frame::Routing::IRouter;
using Frame::Signals::IParameter;
using Frame::Signals::Parameter;
using Era = Frame::Era<bool>;
using MenuRouter =
    Frame::Routing::Router<Frame::Routing::SingleSwitcher<Frame::Routing::SwapSwitcher>,
                           Frame::Routing::LastQueuing>;

// How long a message stays on screen unless tapped.
constexpr float MessageDisplayTime = 5.0f;

template <class T>
void RegisterParameter(Container& container, std::string_view name, T initial) {
    container.Register<Parameter<T>>(std::string(name), [initial](Container&) {
        return std::make_shared<Parameter<T>>(initial);
    });
}

template <class T>
std::shared_ptr<IParameter<T>> Shared(Container& container, std::string_view name) {
    return container.Resolve<IParameter<T>>(name);
}

// An entry that copies the named parameter out on save and back in on load, looking it up each
// time so that a re-registered parameter is the one stored.
void Persist(Frame::Storage& storage, Container& container, std::string_view name) {
    storage.Add(Frame::ParameterEntry<bool>(container, std::string(name)));
}

// The same for a count, score or level, which loads only from 0 to `highest`.
void Persist(Frame::Storage& storage, Container& container, std::string_view name,
             std::int64_t highest) {
    storage.Add(Frame::ParameterEntry<std::int64_t>(
        container, std::string(name),
        [highest](std::int64_t& value, std::vector<std::string>& damage) {
            return Frame::Counts::Within(value, 0, highest, damage);
        }));
}

}  // namespace

Root::Root(const Scenes::Main::GameScene& scene) : mScene(scene) {}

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
    mIsWaitingForAnalytics = true;
    analytics.Then([this](const Engine::Tasks::Future<bool>& done) {
        if (!mIsWaitingForAnalytics) {
            return;  // the wait ran out before
        }
        mIsWaitingForAnalytics = false;
        Guarded([&] {
            static_cast<void>(done.Result());  // rethrows a failed start's error
            FinishStartUp();
        });
    });
}

bool Root::Guarded(const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const std::exception& error) {
        mStartFailure = mFailedStep + ": " + error.what();
        Engine::Log::Error("[Root] the start-up stopped at " + mStartFailure);
        return false;
    }
}

void Root::FinishStartUp() {
    RunStep("AnalyticsWait", [] {});
    StartUp(*mContainer);
    mStorage = mContainer->Resolve<Frame::Storage>();
    mIsStarted = true;
}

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
        mAnalyticsWaited += Engine::Time::UnscaledDeltaTime();
        if (mAnalyticsWaited >= AnalyticsWaitLimit) {
            mIsWaitingForAnalytics = false;
            mContainer->Resolve<Platform::Analytics::AnalyticsService>()->Abandon(
                *mContainer->Resolve<Platform::Analytics::RemoteConfigParameters>());
            Engine::Log::Warning("[Root] the analytics service did not answer within " +
                                 std::to_string(static_cast<int>(AnalyticsWaitLimit)) +
                                 " seconds; the game starts without its remote values");
            Guarded([this] { FinishStartUp(); });
        }
    }
    if (mStorage != nullptr) {
        mStorage->Tick(Engine::Time::UnscaledDeltaTime());
    }
}

void Root::Register(Frame::Container& container) {
    container.Register<Frame::Settings>();
    RegisterParameters(container);
    RegisterStorage(container);
    RegisterRemoteConfigParameters(container);
    RegisterServices(container);
    RegisterWindows(container);
    RegisterPlatform(container);
}

void Root::RegisterParameters(Frame::Container& container) {
    RegisterParameter<std::int32_t>(container, RoundNumberField, 0);
    RegisterParameter<std::int64_t>(container, ScoreField, 0);
    RegisterParameter<std::int64_t>(container, ItemLevelField, 0);
    RegisterParameter<std::int64_t>(container, ScoreMaxField, 0);
    RegisterParameter<std::int64_t>(container, ItemLevelMaxField, 0);
    RegisterParameter<std::int64_t>(container, BoosterUndoCountField, 0);
    RegisterParameter<std::int64_t>(container, BoosterDestroyCountField, 0);
    RegisterParameter<std::int64_t>(container, BoosterUpgradeCountField, 0);
    RegisterParameter<bool>(container, IsGameOverField, false);
    RegisterParameter<bool>(container, IsUndoUsableField, false);
    RegisterParameter<bool>(container, IsDestroyUsableField, false);
    RegisterParameter<bool>(container, IsUpgradeUsableField, false);
    RegisterParameter<bool>(container, IsCancelUsableField, false);
    RegisterParameter<bool>(container, IsShopShownField, false);
    RegisterParameter<bool>(container, IsTutorialActiveField, false);
    RegisterParameter<std::int32_t>(container, MaxTransitionsLengthField, MaxTransitionsLength);
    RegisterParameter<std::int64_t>(container, RewardScoreField, 0);
    RegisterParameter<std::int64_t>(container, RewardRecordField, 0);
    RegisterParameter<std::int64_t>(container, RewardArtifactField, 0);
    RegisterParameter<bool>(container, IsBannerEnabledField, true);
    RegisterParameter<bool>(container, IsInterstitialEnabledField, true);

    container.Register<Era>(std::string(LimitedOfferEraField), [](Container&) {
        using namespace std::chrono_literals;
        return std::make_shared<Era>(
            std::vector<Era::Info>{Era::Info(true, 48h), Era::Info(false, 24h)});
    });
}

void Root::RegisterStorage(Frame::Container& container) {
    container.Register<Frame::Storage>([](Container& c) {
        auto storage = std::make_shared<Frame::Storage>();
        const auto lastLevel =
            static_cast<std::int64_t>(Providers::ItemsProvider().Provide().size()) - 1;
        Persist(*storage, c, ScoreMaxField, Frame::Counts::Max);
        Persist(*storage, c, ItemLevelMaxField, lastLevel);
        Persist(*storage, c, BoosterUndoCountField, Frame::Counts::Max);
        Persist(*storage, c, BoosterDestroyCountField, Frame::Counts::Max);
        Persist(*storage, c, BoosterUpgradeCountField, Frame::Counts::Max);
        Persist(*storage, c, IsSoundEnabledField);
        storage->Add(Frame::ResolvedEntry<Era::State, Era>(
            c, std::string(LimitedOfferEraField), std::string(LimitedOfferEraField),
            [](Era& era, const Era::State& state) { era.SetState(state); },
            [](Era& era) { return era.GetState(); },
            // A start the calendar cannot hold, or none (the first tick), keeps the era's own.
            [](Era::State& state, std::vector<std::string>& damage) {
                return Frame::Counts::Within(state.Start.value, 1, Engine::DateTime::MaxTicks,
                                             damage);
            }));
        storage->Add(Frame::ResolvedEntry<Platform::Score::State, Platform::Score::ScoreService>(
            c, std::string(LeaderBoardStateField),
            std::string(Platform::Score::ScoreService::ShortName.value),
            [](Platform::Score::ScoreService& scores, const Platform::Score::State& state) {
                scores.SetState(state);
            },
            [](Platform::Score::ScoreService& scores) { return scores.GetState(); },
            &Platform::Score::ScoreService::Mend));
        Persist(*storage, c, RewardScoreField, Frame::Counts::Max);
        Persist(*storage, c, RewardRecordField, Frame::Counts::Max);
        Persist(*storage, c, RewardArtifactField, lastLevel);
        // The rewards reached but not yet collected, so that a run that ends first keeps them.
        storage->Add(
            Frame::ResolvedEntry<std::vector<Services::RewardData>, Services::RewardService>(
                c, std::string(RewardQueueField),
                std::string(Services::RewardService::ShortName.value),
                [](Services::RewardService& rewards,
                   const std::vector<Services::RewardData>& queue) { rewards.SetPending(queue); },
                [](Services::RewardService& rewards) { return rewards.Pending(); },
                &Services::RewardService::CheckPending));
        storage->SetPause(std::make_shared<Frame::Pause>());
        return storage;
    });
}

void Root::RegisterServices(Frame::Container& container) {
    RegisterRemoteConfigParameters(container);
    container.Register<Services::TutorialService>([](Container&) {
        return std::make_shared<Services::TutorialService>(
            Services::TutorialService::GamePhrases());
    });
    container.Register<Services::BoosterService>(
        [](Container&) { return std::make_shared<Services::BoosterService>(); },
        [](Container& c, Services::BoosterService& boosters) {
            boosters.UpgradeMaxLevel = 2;
            boosters.DestroyMaxLevel = 2;
            boosters.IsUndoUsable = Shared<bool>(c, IsUndoUsableField);
            boosters.IsDestroyUsable = Shared<bool>(c, IsDestroyUsableField);
            boosters.IsUpgradeUsable = Shared<bool>(c, IsUpgradeUsableField);
            boosters.IsCancelUsable = Shared<bool>(c, IsCancelUsableField);
        });
    container.Register<Providers::ItemsProvider>(
        [](Container&) { return std::make_shared<Providers::ItemsProvider>(); });
    container.Register<Services::RewardService>(
        [](Container&) { return std::make_shared<Services::RewardService>(); },
        [](Container& c, Services::RewardService& rewards) {
            rewards.Popups = c.Resolve<IRouter>(PopupsRouter);
            rewards.Score = Shared<std::int64_t>(c, ScoreField);
            rewards.ScoreMax = Shared<std::int64_t>(c, ScoreMaxField);
            rewards.ItemLevel = Shared<std::int64_t>(c, ItemLevelField);
            rewards.RewardScore = Shared<std::int64_t>(c, RewardScoreField);
            rewards.RewardRecord = Shared<std::int64_t>(c, RewardRecordField);
            rewards.RewardArtifact = Shared<std::int64_t>(c, RewardArtifactField);
            // Each reward queued or granted is written at once: a run that is killed keeps it.
            std::weak_ptr<Frame::Storage> storage = c.Resolve<Frame::Storage>();
            rewards.OnPendingChanged = [storage] {
                if (const auto alive = storage.lock()) {
                    alive->Save();
                }
            };
        });
    container.Register<Mechanics::Grid>([this](Container&) { return mScene.grid; });
    container.Register<Mechanics::Level>(
        [this](Container&) { return mScene.level; },
        [](Container& c, Mechanics::Level& level) {
            level.Boosters = c.Resolve<Services::BoosterService>();
            level.Rewards = c.Resolve<Services::RewardService>();
            level.Score = Shared<std::int64_t>(c, ScoreField);
            level.ScoreMax = Shared<std::int64_t>(c, ScoreMaxField);
            level.ItemLevel = Shared<std::int64_t>(c, ItemLevelField);
            level.Rocks = c.Resolve<Mechanics::Rocks>().get();
            level.Menus = c.Resolve<IRouter>(MenusRouter);
            level.Popups = c.Resolve<IRouter>(PopupsRouter);
            level.Items = c.Resolve<Providers::ItemsProvider>();
            level.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            level.IsGameOver = Shared<bool>(c, IsGameOverField);
            level.IsUndoUsable = Shared<bool>(c, IsUndoUsableField);
            level.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            level.RoundNumber = c.Resolve<Parameter<std::int32_t>>(RoundNumberField);
            level.IsDestroyUsable = Shared<bool>(c, IsDestroyUsableField);
            level.IsUpgradeUsable = Shared<bool>(c, IsUpgradeUsableField);
            level.MaxTransitionsCount = Shared<std::int32_t>(c, MaxTransitionsLengthField);
        });
    container.Register<Frame::Message>([this](Container&) {
        mMessageAdapter = std::make_unique<Menus::RoutingMessageAdapter>(*mScene.uiMessage);
        return std::make_shared<Frame::Message>(*mMessageAdapter, MessageDisplayTime);
    });
    container.Register<Mechanics::Rocks>([this](Container&) { return mScene.rocks; });
}

void Root::RegisterWindows(Frame::Container& container) {
    container.Register<IRouter>(
        std::string(MenusRouter), [this](Container& c) -> std::shared_ptr<IRouter> {
            auto router =
                std::make_shared<MenuRouter>(mScene.camera, Scenes::Main::Layout::MenusOrder, 1);
            router->Add(*c.Resolve<Menus::UIHome>());
            router->Add(*c.Resolve<Menus::UIGame>());
            router->Add(*c.Resolve<Menus::UIWin>());
            return router;
        });
    container.Register<IRouter>(
        std::string(PopupsRouter), [this](Container& c) -> std::shared_ptr<IRouter> {
            auto router =
                std::make_shared<MenuRouter>(mScene.camera, Scenes::Main::Layout::PopupsOrder, 1);
            router->Add(*c.Resolve<Menus::UIShop>());
            router->Add(*c.Resolve<Menus::UIContinue>());
            router->Add(*c.Resolve<Menus::UILeaderboard>());
            router->Add(*c.Resolve<Menus::UIReward>());
            // The first game's tutorial waits, hidden, while any popup is open.
            mScene.uiGame->UITutorial->IsPopupShown = [popups = std::weak_ptr(router)] {
                const auto router = popups.lock();
                return router != nullptr &&
                       std::ranges::any_of(*router, [](const Frame::Routing::Window* window) {
                           return window->GetGameObject().ActiveSelf();
                       });
            };
            return router;
        });
    container.Register<Menus::UIBase>(
        [this](Container&) { return mScene.uiBase; },
        [](Container& c, Menus::UIBase& window) {
            window.IsSoundEnabled = Shared<bool>(c, IsSoundEnabledField);
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
        });
    container.Register<Menus::UIHome>(
        [this](Container&) { return mScene.uiHome; },
        [](Container& c, Menus::UIHome& window) {
            window.Atlas = Scenes::Board::Atlas();
            window.Items = c.Resolve<Providers::ItemsProvider>();
            window.ScoreMax = Shared<std::int64_t>(c, ScoreMaxField);
            window.ItemLevelMax = Shared<std::int64_t>(c, ItemLevelMaxField);
            window.Popups = c.Resolve<IRouter>(PopupsRouter);
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.Level = c.Resolve<Mechanics::Level>().get();
        });
    container.Register<Menus::UIGame>(
        [this](Container&) { return mScene.uiGame; },
        [](Container& c, Menus::UIGame& window) {
            window.Score = c.Resolve<Parameter<std::int64_t>>(ScoreField);
            window.ScoreMax = c.Resolve<Parameter<std::int64_t>>(ScoreMaxField);
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Message = c.Resolve<Frame::Message>();
            window.BoosterUndoCount = c.Resolve<Parameter<std::int64_t>>(BoosterUndoCountField);
            window.BoosterDestroyCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterDestroyCountField);
            window.BoosterUpgradeCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterUpgradeCountField);
            window.IsGameOver = Shared<bool>(c, IsGameOverField);
            window.IsUndoUsable = Shared<bool>(c, IsUndoUsableField);
            window.IsDestroyUsable = Shared<bool>(c, IsDestroyUsableField);
            window.IsUpgradeUsable = Shared<bool>(c, IsUpgradeUsableField);
            window.IsCancelUsable = Shared<bool>(c, IsCancelUsableField);
            window.IsShopShown = Shared<bool>(c, IsShopShownField);
            window.TutorialService = c.Resolve<Services::TutorialService>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.IsTutorialActive = Shared<bool>(c, IsTutorialActiveField);
        });
    container.Register<Menus::UIWin>(
        [this](Container&) { return mScene.uiWin; },
        [](Container& c, Menus::UIWin& window) {
            window.Atlas = Scenes::Board::Atlas();
            window.Items = c.Resolve<Providers::ItemsProvider>();
            window.Score = Shared<std::int64_t>(c, ScoreField);
            window.ItemLevel = Shared<std::int64_t>(c, ItemLevelField);
            window.ScoreMax = Shared<std::int64_t>(c, ScoreMaxField);
            window.ItemLevelMax = Shared<std::int64_t>(c, ItemLevelMaxField);
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.ScoreService = c.Resolve<Platform::Score::ScoreService>();
            window.Popups = c.Resolve<IRouter>(PopupsRouter);
        });
    container.Register<Menus::UIShop>(
        [this](Container&) { return mScene.uiShop; },
        [](Container& c, Menus::UIShop& window) {
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.BoosterUndoCount = c.Resolve<Parameter<std::int64_t>>(BoosterUndoCountField);
            window.BoosterDestroyCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterDestroyCountField);
            window.BoosterUpgradeCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterUpgradeCountField);
            window.LimitedOfferEra = c.Resolve<Era>(LimitedOfferEraField);
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.IsShopShown = c.Resolve<Parameter<bool>>(IsShopShownField);
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
        });
    container.Register<Menus::UIContinue>(
        [this](Container&) { return mScene.uiContinue; },
        [](Container& c, Menus::UIContinue& window) {
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.Message = c.Resolve<Frame::Message>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
        });
    container.Register<Menus::UILeaderboard>([this](Container&) { return mScene.uiLeaderboard; },
                                             [](Container& c, Menus::UILeaderboard& window) {
                                                 window.ScoreService =
                                                     c.Resolve<Platform::Score::ScoreService>();
                                             });
    container.Register<Menus::UIReward>(
        [this](Container&) { return mScene.uiReward; },
        [](Container& c, Menus::UIReward& window) {
            window.Atlas = Scenes::Board::Atlas();
            window.Level = c.Resolve<Mechanics::Level>().get();
            window.Items = c.Resolve<Providers::ItemsProvider>();
            window.AdMediator = c.Resolve<Services::AdMediator>();
            window.Message = c.Resolve<Frame::Message>();
            window.Analytics = c.Resolve<Services::AnalyticsIntegration>();
            window.SoundsPlayer = c.Resolve<Platform::SoundPlayer::SoundsPlayer>();
            window.BoosterUndoCount = c.Resolve<Parameter<std::int64_t>>(BoosterUndoCountField);
            window.BoosterDestroyCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterDestroyCountField);
            window.BoosterUpgradeCount =
                c.Resolve<Parameter<std::int64_t>>(BoosterUpgradeCountField);
            window.RewardService = c.Resolve<Services::RewardService>();
        });
}

void Root::RegisterPlatform(Frame::Container& container) {
    RegisterParameter<bool>(container, IsSoundEnabledField, true);
    container.Register<Platform::SoundPlayer::SoundsPlayer>([](Container& c) {
        auto player = Platform::Integration::Instance().GetSoundsPlayer();
        std::weak_ptr<Platform::SoundPlayer::SoundsPlayer> weak = player;
        Shared<bool>(c, IsSoundEnabledField)->SubscribeValueChanged([weak](const bool& enabled) {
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

void Root::StartUp(Frame::Container& container) {
    // The analytics wait is over: the remote switches are set before the mediator reads them.
    RunStep("AdMediator", [&] { StartAds(container); });
    RunStep("Settings", [&] { container.Resolve<Frame::Settings>()->Initialize(); });
    RunStep("LimitedOfferEra", [&] {
        container.Resolve<Era>(LimitedOfferEraField)->Initialize(Engine::LocalClock::Now());
    });
    RunStep("Storage", [&] { container.Resolve<Frame::Storage>()->Initialize(); });
    RunStep("Message", [&] { container.Resolve<Frame::Message>()->Initialize(); });
    const auto config = container.Resolve<Services::ConfigService>();
    const auto sounds = container.Resolve<Platform::SoundPlayer::SoundsPlayer>();
    RunStep("SoundsPlayer", [&] {
        sounds->Initialize(config->Sounds, Shared<bool>(container, IsSoundEnabledField));
    });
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
    RunStep("UIBase", [&] {
        const auto base = container.Resolve<Menus::UIBase>();
        base->GetGameObject().SetActive(true);
        base->OnInitialize({});
    });
    RunStep("UIHome",
            [&] { container.Resolve<IRouter>(MenusRouter)->Show<Menus::UIHome>()->Run(); });
}

Root* BuildGame() {
    const Scenes::Main::GameScene scene = Scenes::Main::BuildGameScene();
    auto* object = Engine::GameObject::Create("Root");
    return object->AddComponent<Root>(scene);
}

}  // namespace Game
