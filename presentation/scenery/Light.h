#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::Mechanics {

// A flickering light: its alpha drifts between AlphaMin and AlphaMax at a speed drawn once,
// turning at the bounds and at random times. In the Main state it lights the main light, the
// corner light and the light on the rocks; in the Game state only the first two.
class Light : public Engine::Behaviour {
public:
    enum class States : std::int32_t { Main = 0, Game = 1 };

    float AlphaMax = 1.0f;
    float AlphaMin = 0.5f;
    float TimeMax = 1.0f;
    float TimeMin = 0.5f;
    float SpeedMax = 1.0f;
    float SpeedMin = 0.5f;
    Engine::SpriteRenderer* LightMain = nullptr;
    Engine::SpriteRenderer* LightCorner = nullptr;
    std::vector<Engine::SpriteRenderer*> LightRocks;

    Light() = default;
    Light(const Light&) = delete;

    // Entering Game fades the rock lights in to the current alpha over 0.1 s; from then on
    // they keep their last alpha.
    void SetState(States state);
    States State() const { return mState; }
    float Alpha() const { return mAlpha; }
    float Speed() const { return mSpeed; }
    bool IsIncrement() const { return mIsIncrement; }
    float RemainTime() const { return mRemainTime; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float alpha);

    std::vector<Engine::SpriteRenderer*> mMainState;
    std::vector<Engine::SpriteRenderer*> mGameState;
    bool mIsIncrement = false;
    float mRemainTime = 0.0f;
    float mAlpha = 1.0f;
    // What the lights show: mAlpha, or on its way to it while ambient motion slows; the flicker
    // itself runs on, so that its random draws stay those of a run that never rests.
    float mShownAlpha = 1.0f;
    float mSpeed = 0.0f;
    States mState = States::Main;
};

}  // namespace Game::Mechanics
