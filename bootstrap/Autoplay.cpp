#include "bootstrap/Autoplay.h"

#include <array>

#include "board/TransitionsFactory.h"
#include "bootstrap/Root.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "framework/signals/IParameter.h"
#include "level/Level.h"
#include "screens/UIContinue.h"
#include "screens/UIReward.h"

namespace Game {
namespace {

using Mechanics::Directions;

constexpr int SwipeMoves = 4;
// Pixels per move: four moves cover well over the level's sensitivity on any window.
constexpr float SwipeStepShare = 0.04f;

Engine::Vector2 Centre() {
    return {static_cast<float>(Engine::Screen::Width()) / 2.0f,
            static_cast<float>(Engine::Screen::Height()) / 2.0f};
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
    mIsGameOverParameter =
        container.Resolve<Frame::Signals::IParameter<bool>>(Root::IsGameOverField).get();
    mOffer = container.Resolve<Menus::UIContinue>().get();
    mReward = container.Resolve<Menus::UIReward>().get();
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
    if (level.IsPlaying() && mIsGameOverParameter->Value()) {
        if (mHasPlayed) {
            mIsGameOver = true;
            mHasPlayed = false;
        }
        return;
    }
    if (mOffer->GetGameObject().ActiveSelf() && level.IsPlaying()) {
        mOffer->Close();
        level.StopAnimated();
        return;
    }
    // A reward is collected plainly, once per window.
    if (!mReward->GetGameObject().ActiveSelf()) {
        mHasCollected = false;
    } else if (mReward->IsReadyForClose() && !mHasCollected) {
        mReward->OnClickCollect();
        mHasCollected = true;
        return;
    }
    if (!level.IsPlaying()) {
        level.PlayAnimated();
        mHasPlayed = level.IsPlaying();
        mGames += mHasPlayed ? 1 : 0;
        return;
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
