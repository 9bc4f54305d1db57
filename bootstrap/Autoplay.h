#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "board/Position.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "framework/signals/IParameter.h"

namespace Engine {
class GameObject;
}

namespace Game {

class Root;

namespace Mechanics {
class Level;
}
namespace Menus {
class UIContinue;
class UIHome;
class UIReward;
class UIWin;
}  // namespace Menus

// A simple player for headless runs and soak tests. It plays through the real input path: a
// swipe is a pointer press, a few moves and a release, handed to inject (the backend's queue),
// made whenever the level allows moves, in the direction that merges most. With no game
// playing it starts one through the level. It presses buttons as a player would: the continue
// offer's close button, the plain collect of a reward window, and after a game (the game is
// over for it once the win screen, which records the best score, has appeared) replay and
// home's play button.
class Autoplay : public Engine::Behaviour {
public:
    using Inject = std::function<void(const Engine::InputEvent& event)>;

    Autoplay(Root& root, Inject inject) : mRoot(&root), mInject(std::move(inject)) {}
    Autoplay(const Autoplay&) = delete;

    // After each game over (the win screen is up) the bot waits; Reset lets it start the next
    // game.
    bool IsGameOver() const { return mIsGameOver; }
    void Reset() { mIsGameOver = false; }
    std::int64_t Games() const { return mGames; }
    // The direction that merges most, or Unknown when no swipe changes the board.
    Mechanics::Directions Choose() const;

protected:
    void Update() override;

private:
    // What the bot looks at, resolved once the start-up has registered it: resolving a
    // parameter through its interface converts by throwing, far too dear for every frame.
    bool Bind();
    // A press on the named button below the window's object, released in the next frame;
    // false while the button is not drawn.
    bool Press(const Engine::GameObject& window, std::string_view button);

    Root* mRoot;
    Mechanics::Level* mLevel = nullptr;
    const Frame::Signals::IParameter<bool>* mIsGameOverParameter = nullptr;
    Menus::UIContinue* mOffer = nullptr;
    Menus::UIReward* mReward = nullptr;
    Menus::UIWin* mWin = nullptr;
    Menus::UIHome* mHome = nullptr;
    Inject mInject;
    // Frames of the swipe under way; 0 for none.
    int mSwipeFrame = 0;
    Engine::Vector2 mSwipeStep{};
    bool mIsPressing = false;
    // The countdown of the offer declined last, and the reward collected last: one press per
    // showing, as a second one would land on what the first brings (an interstitial).
    const void* mDeclined = nullptr;
    bool mHasCollected = false;
    bool mHasReplayed = false;
    bool mIsGameOver = false;
    bool mHasPlayed = false;
    std::int64_t mGames = 0;
};

}  // namespace Game
