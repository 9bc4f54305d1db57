#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
}

namespace Game::Mechanics {

// Gusts across the swaying scenery: every DelayBetweenGenerations seconds a wave starts at a
// random point on a circle of WorldRadius around the world origin and reaches each animator
// ("Play") after its distance / WindSpeed seconds. Animators rest in "Stop".
class Wind : public Engine::Behaviour {
public:
    float WorldRadius = 5.0f;
    float WindSpeed = 2.0f;
    float DelayBetweenGenerations = 5.0f;
    std::vector<Engine::Animator*> Animators;

    Wind() = default;
    Wind(const Wind&) = delete;

protected:
    void Start() override;
    void Update() override;

private:
    void Generate();

    float mTimeTillGeneration = 0.0f;
};

}  // namespace Game::Mechanics
