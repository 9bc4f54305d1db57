/*
 * Counts down frame time and, on each expiry, turns every animator's distance from a random origin
 * into a delay inside one flow. The flow is started and not kept, so a new wave does not stop
 * plays still pending from the last.
 */
#include "presentation/scenery/Wind.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/Extensions.h"
#include "presentation/scenery/AmbientPlay.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

void Wind::Start() {
    for (Engine::Animator* animator : Animators) {
        animator->Play("Stop");
    }
    mTimeTillGeneration = 0.0f;
}

void Wind::Update() {
    mTimeTillGeneration -= Engine::Time::DeltaTime();
    if (mTimeTillGeneration >= 0.0f) {
        return;
    }
    Generate();
    mTimeTillGeneration = DelayBetweenGenerations;
}

void Wind::Generate() {
    const auto degrees = static_cast<float>(Engine::Random::Range(0, 360));
    const Engine::Vector2 origin = Frame::Extensions::Rotate({0.0f, WorldRadius}, degrees);

    std::vector<std::pair<float, Engine::Animator*>> reached;
    reached.reserve(Animators.size());
    for (Engine::Animator* animator : Animators) {
        const Engine::Vector2 at = animator->GetTransform().Position().XY();
        reached.emplace_back(Engine::Vector2::Distance(at, origin), animator);
    }
    // Start times come from the delays below, not from this farthest-first order; the stable sort
    // keeps equal distances in list order.
    std::stable_sort(reached.begin(), reached.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    auto flow = Frame::Act::Flow();
    for (const auto& [distance, animator] : reached) {
        // With the default radius 5 and speed 2, an animator at the world origin plays after 2.5
        // seconds.
        Frame::Act::Action(flow, distance / WindSpeed,
                           [animator = animator] { PlayUnlessResting(*animator); });
    }
    Frame::Act::Run(flow);
}

}  // namespace Game::Mechanics
