/*
 * Start sorts the renderers into one list per state, and Update moves a flicker value and writes
 * the shown alpha to the current state's list. SetState switches the list at once and, for Game,
 * also runs a separate fade on the rock lights, which Update then no longer writes.
 */
#include "presentation/scenery/Light.h"

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Extensions.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

void Light::Start() {
    mMainState.clear();
    mGameState.clear();
    // Null renderers are dropped here because Apply dereferences its list without a check.
    for (Engine::SpriteRenderer* renderer : {LightMain, LightCorner}) {
        if (renderer != nullptr) {
            mMainState.push_back(renderer);
            mGameState.push_back(renderer);
        }
    }
    for (Engine::SpriteRenderer* renderer : LightRocks) {
        if (renderer != nullptr) {
            mMainState.push_back(renderer);
        }
    }
    mIsIncrement = false;
    mAlpha = AlphaMax;
    mShownAlpha = AlphaMax;
    mSpeed = Engine::Random::Range(SpeedMin, SpeedMax);
    mRemainTime = Engine::Random::Range(TimeMin, TimeMax);
}

void Light::Update() {
    const float delta = Engine::Time::DeltaTime();
    mAlpha += mIsIncrement ? mSpeed * delta : -mSpeed * delta;
    if (mAlpha > AlphaMax) {
        mAlpha = AlphaMax;
        mIsIncrement = false;
    }
    if (mAlpha < AlphaMin) {
        mAlpha = AlphaMin;
        mIsIncrement = true;
    }
    // The test comes before the subtraction, so the turn falls on the frame after the time drops
    // below zero.
    if (mRemainTime < 0.0f) {
        mRemainTime = Engine::Random::Range(TimeMin, TimeMax);
        mIsIncrement = !mIsIncrement;
    } else {
        mRemainTime -= delta;
    }
    const float speed = Engine::AmbientMotion::Speed();
    // Below full speed the shown alpha covers that share of the gap each frame: shown 0.8, flicker
    // 0.6 and speed 0.5 give 0.7.
    mShownAlpha = speed >= 1.0f ? mAlpha : mShownAlpha + (mAlpha - mShownAlpha) * speed;
    Apply(mShownAlpha);
}

void Light::Apply(float alpha) {
    for (Engine::SpriteRenderer* renderer : mState == States::Main ? mMainState : mGameState) {
        Frame::Extensions::SetAlpha(*renderer, alpha);
    }
}

void Light::SetState(States state) {
    mState = state;
    if (state != States::Game) {
        return;
    }
    auto sequence = Frame::Act::Sequence();
    // The alpha is captured at the call, so the fade ends at that value even as the flicker moves
    // on: 0.8 shows 0.4 at half progress.
    Frame::Act::Animate(
        sequence, 0.1f,
        [rocks = LightRocks, alpha = mAlpha](Frame::Act::AnimateStates, float progress) {
            for (Engine::SpriteRenderer* renderer : rocks) {
                if (renderer != nullptr) {
                    Frame::Extensions::SetAlpha(*renderer, alpha * progress);
                }
            }
        });
    Frame::Act::Run(sequence);
}

}  // namespace Game::Mechanics
