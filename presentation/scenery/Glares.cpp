/*
 * Counts down frame time and queues each burst as a sequence of alternating plays and delays. The
 * animators are picked when the burst is built, but the rest check runs when each one's turn
 * comes.
 */
#include "presentation/scenery/Glares.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/Extensions.h"
#include "presentation/scenery/AmbientPlay.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

void Glares::Start() {
    for (Engine::Animator* animator : Animators) {
        animator->Play("Stop");
    }
    mTimeTillGeneration = 0.0f;
    mSimultaneousCount = SimultaneousMax;
}

void Glares::Update() {
    mTimeTillGeneration -= Engine::Time::DeltaTime();
    if (mTimeTillGeneration >= 0.0f) {
        return;
    }
    Generate();
    // Drawn for the next burst, since Generate has already used the old count. The integer upper
    // bound is exclusive, so a maximum of 3 gives 1, 2 or 3.
    mSimultaneousCount = Engine::Random::Range(1, SimultaneousMax + 1);
    mTimeTillGeneration = DelayBetweenGenerations;
}

void Glares::Generate() {
    const std::vector<Engine::Animator*> picked =
        Frame::Extensions::GetRandom(Animators, mSimultaneousCount);
    auto sequence = Frame::Act::Sequence();
    for (Engine::Animator* animator : picked) {
        Frame::Act::Action(sequence, [animator] { PlayUnlessResting(*animator); });
        Frame::Act::Delay(sequence, DelayBetweenGlares);
    }
    Frame::Act::Run(sequence);
}

}  // namespace Game::Mechanics
