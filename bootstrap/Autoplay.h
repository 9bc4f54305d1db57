#pragma once

#include <cstdint>
#include <functional>

#include "board/Position.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "framework/signals/IParameter.h"

namespace Game {

class Root;

namespace Mechanics {
class Level;
}
namespace Menus {
class UIContinue;
class UIReward;
}  // namespace Menus

// A simple player for headless runs and soak tests. It plays through the real input path: a
// swipe is a pointer press, a few moves and a release, handed to inject (the backend's queue),
// made whenever the level allows moves, in the direction that merges most. With no game
// playing it starts one through the level; when the continue offer opens it declines it, as a
// player who lets the offer run out, and the game ends. A reward window is collected plainly.
class Autoplay : public Engine::Behaviour {
public:
    using Inject = std::function<void(const Engine::InputEvent& event)>;

    Autoplay(Root& root, Inject inject) : mRoot(&root), mInject(std::move(inject)) {}
    Autoplay(const Autoplay&) = delete;

    // After each game over the bot waits; Reset lets it start the next game.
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

    Root* mRoot;
    Mechanics::Level* mLevel = nullptr;
    const Frame::Signals::IParameter<bool>* mIsGameOverParameter = nullptr;
    Menus::UIContinue* mOffer = nullptr;
    Menus::UIReward* mReward = nullptr;
    Inject mInject;
    // Frames of the swipe under way; 0 for none.
    int mSwipeFrame = 0;
    Engine::Vector2 mSwipeStep{};
    bool mIsGameOver = false;
    bool mHasPlayed = false;
    // Collect was pressed in the reward window now on screen.
    bool mHasCollected = false;
    std::int64_t mGames = 0;
};

}  // namespace Game
