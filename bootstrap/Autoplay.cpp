#include "bootstrap/Autoplay.h"

#include <array>

#include "board/TransitionsFactory.h"
#include "bootstrap/Root.h"
#include "bootstrap/SharedParameters.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/Container.h"
#include "framework/signals/IParameter.h"
#include "level/Level.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UIWin.h"

namespace Game {
namespace {

using Mechanics::Directions;

constexpr int SwipeMoves = 4;
// The bot's choices in front of the continue offer and of a reward, drawn from the seed.
constexpr float TakeOfferShare = 0.5f;
constexpr float MultiplyRewardShare = 0.5f;
constexpr float LookAtLeadersShare = 0.5f;
constexpr int LeaderboardLookFrames = 60;
// Frames a reward window may stay up after a collect before the bot presses again.
constexpr int CollectRetryFrames = 600;
// Pixels per move: four moves cover well over the level's sensitivity on any window.
constexpr float SwipeStepShare = 0.04f;

Engine::Vector2 Centre() {
    return {static_cast<float>(Engine::Screen::Width()) / 2.0f,
            static_cast<float>(Engine::Screen::Height()) / 2.0f};
}

// The graphic of the first object of that name below the root, depth first.
const Engine::Graphic* FindGraphic(const Engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::GameObject& child = *root.Child(i);
        if (child.Name() == name) {
            if (const auto* graphic = child.GetComponent<Engine::Graphic>()) {
                return graphic;
            }
        }
        if (const auto* found = FindGraphic(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool Autoplay::Bind() {
    if (mLevel != nullptr) {
        return true;
    }
    if (!mRoot->IsStarted()) {
        return false;
    }
    auto& container = *mRoot->GetContainer();
    mLevel = container.Resolve<Mechanics::Level>().get();
    mIsGameOverParameter = SharedParameters::Resolve(container, SharedParameters::IsGameOver).get();
    mOffer = container.Resolve<Menus::UIContinue>().get();
    mReward = container.Resolve<Menus::UIReward>().get();
    mWin = container.Resolve<Menus::UIWin>().get();
    mHome = container.Resolve<Menus::UIHome>().get();
    mLeaderboard = container.Resolve<Menus::UILeaderboard>().get();
    return mLevel != nullptr;
}

Directions Autoplay::Choose() const {
    auto& level = *mRoot->GetContainer()->Resolve<Mechanics::Level>();
    if (level.GetFields() == nullptr) {
        return Directions::Unknown;
    }
    Mechanics::ITransitionEvents silent;  // the bot only asks what a swipe would do
    const Mechanics::TransitionsFactory factory(*level.GetFields(), silent);
    Directions best = Directions::Unknown;
    std::size_t bestMerges = 0;
    for (const Directions direction :
         {Directions::Bottom, Directions::Left, Directions::Right, Directions::Top}) {
        const auto turn = factory.CreateDirection(direction);
        if (!turn->IsApplicable()) {
            continue;
        }
        if (best == Directions::Unknown || turn->Merges().size() > bestMerges) {
            best = direction;
            bestMerges = turn->Merges().size();
        }
    }
    return best;
}

void Autoplay::Update() {
    if (mIsGameOver || !Bind()) {
        return;
    }
    auto& level = *mLevel;
    const Engine::Vector2 centre = Centre();

    if (mSwipeFrame > 0) {
        if (mSwipeFrame <= SwipeMoves) {
            mInject(Engine::MouseMoveEvent{centre + mSwipeStep * static_cast<float>(mSwipeFrame)});
            ++mSwipeFrame;
        } else {
            mInject(Engine::MouseButtonEvent{0, false});
            mSwipeFrame = 0;
        }
        return;
    }
    if (mIsPressing) {
        mInject(Engine::MouseButtonEvent{0, false});
        mIsPressing = false;
        return;
    }
    if (mLeaderboard->GetGameObject().ActiveSelf()) {
        mIsAwaitingLeaders = false;
        // A look at the list, then its close button, pressed again until it closes.
        if (++mLeaderboardFrames % LeaderboardLookFrames == 0) {
            Press(mLeaderboard->GetGameObject(), "Close");
        }
        return;
    }
    mLeaderboardFrames = 0;
    if (mWin->GetGameObject().ActiveSelf()) {
        if (!mWin->IsAppeared() || mIsAwaitingLeaders) {
            return;
        }
        if (mHasPlayed) {
            // A session ends on the win screen, which has saved the records.
            mIsGameOver = true;
            mHasPlayed = false;
            return;
        }
        if (!mHasReplayed) {
            // Every other time or so the bot looks at the leaderboard before it plays again.
            if (!mHasLookedAtLeaders) {
                mHasLookedAtLeaders = true;
                if (Engine::Random::Value() < LookAtLeadersShare &&
                    Press(mWin->GetGameObject(), "Crown")) {
                    mIsAwaitingLeaders = true;
                    return;
                }
            }
            mHasReplayed = Press(mWin->GetGameObject(), "Replay");
        }
        return;
    }
    mHasReplayed = false;
    mHasLookedAtLeaders = false;
    if (mOffer->GetGameObject().ActiveSelf()) {
        if (mOffer->IsReadyForClose() && mDeclined != mOffer->TimerController()) {
            // Half the offers are taken (a video, then play goes on), half declined.
            const bool take = Engine::Random::Value() < TakeOfferShare;
            if (Press(mOffer->GetGameObject(), take ? "Continue" : "Close")) {
                mDeclined = mOffer->TimerController();
                mContinues += take ? 1 : 0;
            }
        }
        return;
    }
    if (!mReward->GetGameObject().ActiveSelf()) {
        mHasCollected = false;
        mIsPlainCollect = false;
    } else {
        // A video that is not there or not watched to its end leaves the window up: the bot
        // then takes the plain collect.
        if (mHasCollected && ++mCollectWait > CollectRetryFrames) {
            mHasCollected = false;
            mIsPlainCollect = true;
        }
        if (mReward->IsReadyForClose() && !mHasCollected) {
            const bool multiply = !mIsPlainCollect && Engine::Random::Value() < MultiplyRewardShare;
            if (Press(mReward->GetGameObject(), multiply ? "CollectX" : "Collect")) {
                mRewards += mIsPlainCollect ? 0 : 1;
                mHasCollected = true;
                mCollectWait = 0;
            }
        }
        return;
    }
    if (mHasPlayed && mIsGameOverParameter->Value()) {
        return;  // the end screens are on their way
    }
    if (!level.IsPlaying()) {
        if (mHome->GetGameObject().ActiveSelf()) {
            Press(mHome->GetGameObject(), "Play");
        }
        return;
    }
    if (!mHasPlayed) {
        ++mGames;
    }
    mHasPlayed = true;
    if (!level.IsMoveAllowed()) {
        return;
    }
    const Directions direction = Choose();
    if (direction == Directions::Unknown) {
        return;
    }
    const float step = SwipeStepShare * static_cast<float>(Engine::Screen::Height());
    switch (direction) {
        case Directions::Left:
            mSwipeStep = {-step, 0.0f};
            break;
        case Directions::Right:
            mSwipeStep = {step, 0.0f};
            break;
        case Directions::Top:
            mSwipeStep = {0.0f, step};
            break;
        default:
            mSwipeStep = {0.0f, -step};
            break;
    }
    mInject(Engine::MouseMoveEvent{centre});
    mInject(Engine::MouseButtonEvent{0, true});
    mSwipeFrame = 1;
}

}  // namespace Game

namespace Game {

bool Autoplay::Press(const Engine::GameObject& window, std::string_view button) {
    const Engine::Graphic* graphic = FindGraphic(window, button);
    const auto at = graphic != nullptr ? Engine::EventSystem::ScreenCentre(*graphic) : std::nullopt;
    if (!at) {
        return false;
    }
    mInject(Engine::MouseMoveEvent{*at});
    mInject(Engine::MouseButtonEvent{0, true});
    mIsPressing = true;
    return true;
}

}  // namespace Game
