#pragma once

#include <any>

#include "framework/TypeName.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Game::Menus {

// The end-of-game screen, pushed over the home screen on the Menus display when a game ends.
// Its final score, artifact, records and replay button are still to come.
class UIWin final : public Frame::Routing::Window, public Mechanics::IWinScreen {
public:
    static constexpr Frame::TypeName<UIWin> ShortName{"UIWin"};

    UIWin() = default;
    UIWin(const UIWin& other) = default;

    void OnInitialize(const std::any& value) override;
};

}  // namespace Game::Menus
