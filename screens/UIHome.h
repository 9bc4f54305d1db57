#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "framework/TypeName.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/IParameter.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Engine {
class Image;
class SpriteAtlas;
class Text;
}  // namespace Engine
namespace Frame::Animations {
class AnimatorSequencer;
}
namespace Frame::Routing {
class IRouter;
}
namespace Game::Mechanics {
class Level;
}
namespace Game::Providers {
class ItemsProvider;
}
namespace Game::Services {
class AnalyticsIntegration;
}

namespace Game::Menus {

// The title screen between games, on the Menus display: the best score ever reached (its panel
// stays hidden until there is one, and comes in animated as soon as one is set), the picture of
// the best artifact ever made, the crown that opens the leaderboard and the play control, which
// starts a game through the level.
class UIHome final : public Frame::Routing::Window, public Mechanics::IHomeScreen {
public:
    static constexpr Frame::TypeName<UIHome> ShortName{"UIHome"};
    template <class T>
    using IParameter = std::shared_ptr<Frame::Signals::IParameter<T>>;

    // ---- set in the scene ---------------------------------------------------------------------
    Frame::Animations::AnimatorSequencer* OnScore = nullptr;
    Engine::Text* TextScore = nullptr;
    Engine::Image* ImageArtifact = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    // The item sprites.
    std::shared_ptr<Engine::SpriteAtlas> Atlas;
    std::shared_ptr<Providers::ItemsProvider> Items;
    IParameter<std::int64_t> ScoreMax;
    IParameter<std::int64_t> ItemLevelMax;
    std::shared_ptr<Frame::Routing::IRouter> Popups;
    std::shared_ptr<Services::AnalyticsIntegration> Analytics;
    Mechanics::Level* Level = nullptr;

    UIHome() = default;
    UIHome(const UIHome&) = delete;

    void OnInitialize(const std::any& value) override;
    void OnAppearing() override { TryShowScorePanel(); }
    void OnDisappearing() override { TryHideScorePanel(); }
    void OnDispose() override;

    // ---- bound to the buttons -----------------------------------------------------------------
    void ClickCrown();
    void ClickPlay();

    bool IsScorePanelVisible() const { return mIsScorePanelVisible; }

private:
    void UpdateScore(std::int64_t score);
    void UpdateArtifact(std::int64_t level);
    void TryShowScorePanel();
    void TryHideScorePanel();
    void AssertWiring() const;

    Frame::Signals::Bindings mBindings;
    bool mInitialized = false;
    bool mIsScorePanelVisible = false;
};

}  // namespace Game::Menus
