/*
 * Particles are simulated on the CPU in the object's local space and drawn as one textured quad
 * each. Play rewinds the emission clock, and Update passes scaled frame time to Simulate, which
 * moves and retires the living particles before emitting new ones through Emit and Spawn. The
 * renderer looks up the system on its own object and asks it for each particle's size and colour
 * at its current age.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/detail/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Equal limits return without a random draw, and limits given in reverse order are swapped.
float Between(float a, float b) {
    return a == b ? a : Random::Range(std::min(a, b), std::max(a, b));
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (mSettings.playOnAwake) {
        Play();
    }
}

// Restarts the emission clock but keeps living particles. The sort matters because Simulate walks
// the bursts with a single index and stops at the first one not yet due.
void ParticleSystem::Play() {
    mPlaying = true;
    mTime = 0.0f;
    mEmitDebt = 0.0f;
    mNextBurst = 0;
    std::sort(mSettings.bursts.begin(), mSettings.bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    mPlaying = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // At the cap the request is dropped, not queued.
    if (static_cast<int>(mParticles.size()) >= mSettings.maxParticles) {
        return;
    }
    Particle particle;
    // Half the spread falls on each side: direction 90 with spread 60 gives angles from 60 to 120
    // degrees.
    const float angle =
        Radians(mSettings.direction + Between(-mSettings.spread * 0.5f, mSettings.spread * 0.5f));
    const float speed = Between(mSettings.speedMin, mSettings.speedMax);
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (mSettings.radius > 0.0f) {
        const float around = Radians(Random::Range(0.0f, 360.0f));
        const float distance = Random::Range(0.0f, mSettings.radius);
        particle.position = {std::cos(around) * distance, std::sin(around) * distance};
    }
    // The floor keeps the divisions by lifetime in ColorAt and SizeAt away from zero.
    particle.lifetime = std::max(0.001f, Between(mSettings.lifetimeMin, mSettings.lifetimeMax));
    particle.size = Between(mSettings.sizeMin, mSettings.sizeMax);
    particle.rotation = Between(mSettings.rotationMin, mSettings.rotationMax);
    mParticles.push_back(particle);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime() * (mSettings.ambient ? AmbientMotion::Speed() : 1.0f));
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (auto& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = particle.velocity + mSettings.gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
        particle.rotation += mSettings.angularVelocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles.
    std::erase_if(mParticles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!mPlaying) {
        return;
    }
    float remaining = seconds;
    while (remaining > 0.0f && mPlaying) {
        // A step never crosses the end of the duration: with duration 1, time 0.9 and 0.25 s to
        // go, it runs 0.1, wraps, then runs 0.15.
        const float step = std::max(0.0f, std::min(remaining, mSettings.duration - mTime));
        const float end = mTime + step;
        while (mNextBurst < mSettings.bursts.size() && mSettings.bursts[mNextBurst].time <= end) {
            Emit(mSettings.bursts[mNextBurst].count);
            ++mNextBurst;
        }
        // Fractions of a particle carry over: at rate 10 and steps of 0.016 s the debt grows by
        // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        mEmitDebt += mSettings.rateOverTime * step;
        const int whole = static_cast<int>(mEmitDebt);
        Emit(whole);
        mEmitDebt -= static_cast<float>(whole);
        mTime = end;
        remaining -= step;
        if (mTime >= mSettings.duration) {
            // A zero duration must stop here even when looping, since its steps are 0 and
            // remaining would never shrink.
            if (mSettings.looping && mSettings.duration > 0.0f) {
                mTime = 0.0f;
                mNextBurst = 0;
            } else {
                mPlaying = false;
            }
        }
    }
}

Color ParticleSystem::ColorAt(const Particle& particle) const {
    return Mix(mSettings.startColor, mSettings.endColor,
               std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // Size 0.2 with an end multiplier of 0.5 is 0.15 halfway through life.
    return particle.size * (1.0f + (mSettings.endSizeMultiplier - 1.0f) * t);
}

void ParticleSystemRenderer::Emit(QuadBatch& batch, const DrawContext& context) {
    const auto* system = GetGameObject().GetComponent<ParticleSystem>();
    if (system == nullptr || system->ParticleCount() == 0 || mMaterialColor.a <= 0.0f) {
        return;
    }
    // Without a sprite, particles are plain squares in their own colour.
    Texture& texture = mSprite != nullptr ? *mSprite->texture : *Texture::White();
    const Rect uv = mSprite != nullptr ? mSprite->Uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    for (const auto& particle : system->Particles()) {
        const float size = system->SizeAt(particle);
        const Color c = system->ColorAt(particle);
        const Color color{c.r * mMaterialColor.r, c.g * mMaterialColor.g, c.b * mMaterialColor.b,
                          c.a * mMaterialColor.a};
        const Affine place =
            context.toClip * Affine::FromTrs(particle.position, particle.rotation, {1.0f, 1.0f});
        batch.AddRect(texture, place, {-size * 0.5f, -size * 0.5f, size, size}, uv, color);
    }
}

}  // namespace Engine
