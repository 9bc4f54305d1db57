#pragma once

#include <any>

#include "framework/TypeName.h"
#include "level/LevelScreens.h"
#include "windows/routing/Window.h"

namespace Game::Menus {

// The offer to continue a lost game, on the Popups display. The level shows it one second after
// the turn that left no move. Its countdown, its video and its outcome (a forced undo or the
// end of the game) are still to come; until then whoever closes it decides.
class UIContinue final : public Frame::Routing::Window, public Mechanics::IContinueScreen {
public:
    static constexpr Frame::TypeName<UIContinue> ShortName{"UIContinue"};

    UIContinue() = default;
    UIContinue(const UIContinue& other) = default;

    void OnInitialize(const std::any& value) override;
};

}  // namespace Game::Menus
