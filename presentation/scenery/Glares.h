#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
}

namespace Game::Mechanics {

// Random glints: every DelayBetweenGenerations seconds a burst plays "Play" on a few distinct
// glint animators, one after another, DelayBetweenGlares apart. The first burst has
// SimultaneousMax glints; each later one between 1 and SimultaneousMax.
class Glares : public Engine::Behaviour {
public:
    float DelayBetweenGenerations = 1.0f;
    float DelayBetweenGlares = 0.1f;
    std::int32_t SimultaneousMax = 1;
    std::vector<Engine::Animator*> Animators;

    Glares() = default;
    Glares(const Glares&) = delete;

    std::int32_t SimultaneousCount() const { return mSimultaneousCount; }

protected:
    void Start() override;
    void Update() override;

private:
    void Generate();

    float mTimeTillGeneration = 0.0f;
    std::int32_t mSimultaneousCount = 0;
};

}  // namespace Game::Mechanics
