/*
 * Steps a particle system through frames of 0.1 s, or simulates it directly, and checks how many
 * particles live and how they look. The fixture configures a one-second effect on an inactive
 * object, so each test can adjust the settings before anything is emitted. Activating the object
 * starts playback; other tests call Play, Simulate or Emit themselves.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::ParticleSystem;

class ParticleSystemTest : public Support::EngineTest {
protected:
    ParticleSystemTest() {
        SetFrameDelta(0.1f);
        mObject = GameObject::Create("Sparks");
        mObject->SetActive(false);
        mSystem = mObject->AddComponent<ParticleSystem>();
        auto& main = mSystem->Main();
        main.duration = 1.0f;
        main.looping = false;
        // A lifetime of 0.55 s falls between frame ends, so rounding in the summed frame times
        // can't decide whether a particle is still there.
        main.lifetimeMin = main.lifetimeMax = 0.55f;
        main.rateOverTime = 10.0f;
        // The burst time also lies between two frame ends and is passed during the fifth frame.
        main.bursts = {{0.45f, 7}};
        main.startColor = {1, 0, 0, 1};
        main.endColor = {0, 0, 1, 0};
        main.sizeMin = main.sizeMax = 1.0f;
        main.endSizeMultiplier = 3.0f;
    }

    GameObject* mObject = nullptr;
    ParticleSystem* mSystem = nullptr;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitAndLifetimeEnds) {
    mObject->SetActive(true);
    EXPECT_TRUE(mSystem->IsPlaying());
    Step(5);
    // 0.5 s at 10 per second, and the burst at 0.45 s.
    EXPECT_EQ(mSystem->ParticleCount(), 5u + 7u);
    // At 1.1 s emission is over, but particles born near 1 s live until about 1.55 s, so the
    // system is still alive.
    Step(6);
    EXPECT_FALSE(mSystem->IsPlaying());
    EXPECT_TRUE(mSystem->IsAlive());
    // 1.7 s is past the end of the last particle.
    Step(6);
    EXPECT_EQ(mSystem->ParticleCount(), 0u);
    EXPECT_FALSE(mSystem->IsAlive());
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
    // At half of its life each colour channel is midway between start and end, and the size is 1 ×
    // (1 + 3) / 2 = 2.
    ParticleSystem::Particle particle;
    particle.lifetime = 2.0f;
    particle.age = 1.0f;
    particle.size = 1.0f;
    const auto color = mSystem->ColorAt(particle);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.b, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(mSystem->SizeAt(particle), 2.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding inside the lambda restarts the random sequence for both runs.
        Engine::Random::Seed(42);
        mSystem->Main().speedMin = 1.0f;
        mSystem->Main().speedMax = 3.0f;
        mSystem->Main().spread = 90.0f;
        mSystem->Play();
        mSystem->Simulate(0.3f);
        std::vector<float> xs;
        for (const auto& particle : mSystem->Particles()) {
            xs.push_back(particle.position.x);
            xs.push_back(particle.velocity.y);
        }
        // Passing true drops the living particles, which would otherwise turn up in the second
        // run's list.
        mSystem->Stop(true);
        return xs;
    };
    const auto first = run();
    // Without this check two empty runs would count as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    mSystem->Main().maxParticles = 3;
    mSystem->Emit(10);
    EXPECT_EQ(mSystem->ParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, LoopingKeepsEmittingAndStopLetsParticlesFinish) {
    mSystem->Main().looping = true;
    mSystem->Main().bursts.clear();
    mObject->SetActive(true);
    // 2.5 s is more than two full durations of 1 s, so the effect must have started over.
    Step(25);
    EXPECT_TRUE(mSystem->IsPlaying());
    EXPECT_GT(mSystem->ParticleCount(), 0u);
    mSystem->Stop();
    // 0.6 s is just longer than a lifetime: a particle emitted right before Stop is gone too.
    Step(6);
    EXPECT_EQ(mSystem->ParticleCount(), 0u);
}

}  // namespace
