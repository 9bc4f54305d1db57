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
class UILeaderboard;
class UIReward;
class UIWin;
}  // namespace Menus

// A simple player for headless runs, soak tests and watching. It plays through the real input
// path: a swipe is a pointer press, a few moves and a release, handed to inject (the backend's
// queue), made whenever the level allows moves, in the direction that merges most. It presses
// the screens' buttons as a player would: play on home, the continue offer's video or its close
// button, a reward's collect or its multiplying video, the win screen's crown (the leaderboard,
// closed again) and its play again; which of two it takes is drawn from the seed. Its session is
// over once the win screen, which records the best score, has appeared.
class Autoplay : public Engine::Behaviour {
public:
    using Inject = std::function<void(const Engine::InputEvent& event)>;

    Autoplay(Root& root, Inject inject) : mRoot(&root), mInject(std::move(inject)) {}
    Autoplay(const Autoplay&) = delete;

    // After each game over (the win screen is up) the bot waits; Reset lets it start the next
    // game.
    bool IsGameOver() const { return mIsGameOver; }
    void Reset() { mIsGameOver = false; }
    // Games started, rewards collected (plainly or multiplied) and offers taken so far.
    std::int64_t Games() const { return mGames; }
    std::int64_t Rewards() const { return mRewards; }
    std::int64_t Continues() const { return mContinues; }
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
    Menus::UILeaderboard* mLeaderboard = nullptr;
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
    // The draw whether to open the leaderboard from the win screen now showing is made.
    bool mHasLookedAtLeaders = false;
    // The crown was pressed and the leaderboard is on its way: it comes over the win screen
    // and takes the presses, so the bot waits for it rather than press replay under it.
    bool mIsAwaitingLeaders = false;
    int mLeaderboardFrames = 0;
    bool mIsGameOver = false;
    bool mHasPlayed = false;
    // Frames since the last collect press; a second one, if needed, is the plain collect.
    int mCollectWait = 0;
    bool mIsPlainCollect = false;
    std::int64_t mGames = 0;
    std::int64_t mRewards = 0;
    std::int64_t mContinues = 0;
};

}  // namespace Game
