#pragma once

#include <any>

#include "framework/TypeName.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Game::Menus {

// The game screen, on the Menus display while a game is played. The level shows it as a game
// starts; the header's best-item display (the level's UITopItem) sits on its canvas. Its score,
// booster buttons and tutorial are still to come.
class UIGame final : public Frame::Routing::Window, public Mechanics::IGameScreen {
public:
    static constexpr Frame::TypeName<UIGame> ShortName{"UIGame"};

    UIGame() = default;
    UIGame(const UIGame& other) = default;

    void OnInitialize(const std::any& value) override;
};

}  // namespace Game::Menus
