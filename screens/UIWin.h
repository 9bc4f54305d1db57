#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/tasks/Future.h"
#include "framework/TypeName.h"
#include "framework/signals/IParameter.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Engine {
class Image;
class SpriteAtlas;
class Text;
}  // namespace Engine
namespace Frame::Routing {
class IRouter;
}
namespace Platform::Score {
class ScoreService;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}
namespace Game::Providers {
class ItemsProvider;
}
namespace Game::Services {
class AdMediator;
class AnalyticsIntegration;
}  // namespace Game::Services

namespace Game::Menus {

// The end-of-game screen, pushed over the home screen on the Menus display when a game ends:
// the final score and this game's best artifact. It records the new bests as it opens (the
// only place where "ScoreMax" and "ItemLevelMax" rise) and hands a new best score to the
// leaderboard. Replay closes it, after an interstitial when one may show, once it has
// appeared; the crown opens the leaderboard with the fog.
class UIWin final : public Frame::Routing::Window, public Mechanics::IWinScreen {
public:
    static constexpr Frame::TypeName<UIWin> ShortName{"UIWin"};
    static constexpr const char* NewBestText = "NEW BEST!";
    static constexpr const char* BestPrefix = "BEST ";
    template <class T>
    using IParameter = std::shared_ptr<Frame::Signals::IParameter<T>>;

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Text* TextScore = nullptr;
    // Under the score: the best score, or that this game set a new one.
    Engine::Text* TextBest = nullptr;
    Engine::Image* ImageArtifact = nullptr;
    // How long after showing the win sound plays.
    float WinSoundDelay = 1.5f;

    // ---- injected -----------------------------------------------------------------------------
    std::shared_ptr<Engine::SpriteAtlas> Atlas;
    std::shared_ptr<Providers::ItemsProvider> Items;
    IParameter<std::int64_t> Score;
    IParameter<std::int64_t> ItemLevel;
    IParameter<std::int64_t> ScoreMax;
    IParameter<std::int64_t> ItemLevelMax;
    std::shared_ptr<Services::AdMediator> AdMediator;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Platform::Score::ScoreService> ScoreService;
    std::shared_ptr<Frame::Routing::IRouter> Popups;

    UIWin() = default;
    UIWin(const UIWin&) = delete;

    void OnInitialize(const std::any& value) override;
    void OnAppeared() override { mIsAppeared = true; }

    // ---- bound to the buttons -----------------------------------------------------------------
    void ClickReplay();
    void ClickCrown();

    bool IsAppeared() const { return mIsAppeared; }

private:
    void UpdateScores();
    Engine::Tasks::Future<> Replay();
    void AssertWiring() const;

    bool mIsAppeared = false;
};

}  // namespace Game::Menus
