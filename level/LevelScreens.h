#pragma once

namespace Game::Mechanics {

// The screens the level shows, as roles: each screen takes its role, so the level finds it in a
// router by the role and never depends on the screens, which sit above it.

// Shown on the Menus display as a game starts, with a GameScreenStart.
class IGameScreen {
public:
    virtual ~IGameScreen() = default;
};

struct GameScreenStart {
    // A saved game continues: no first-game tutorial.
    bool IsResumed = false;
};

// Shown on the Popups display a moment after the turn that left no move.
class IContinueScreen {
public:
    virtual ~IContinueScreen() = default;
};

// Shown on the Menus display when a game ends, under the win screen.
class IHomeScreen {
public:
    virtual ~IHomeScreen() = default;
};

// Pushed over the home screen when a game ends.
class IWinScreen {
public:
    virtual ~IWinScreen() = default;
};

}  // namespace Game::Mechanics
