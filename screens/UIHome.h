#pragma once

#include <any>

#include "framework/TypeName.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Game::Menus {

// The title screen between games, on the Menus display. The level shows it when a game ends.
// Its best score, best artifact and leaderboard button are still to come.
class UIHome final : public Frame::Routing::Window, public Mechanics::IHomeScreen {
public:
    static constexpr Frame::TypeName<UIHome> ShortName{"UIHome"};

    UIHome() = default;
    UIHome(const UIHome& other) = default;

    void OnInitialize(const std::any& value) override;
};

}  // namespace Game::Menus
