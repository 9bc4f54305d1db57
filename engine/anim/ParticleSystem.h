#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Emits and moves particles in its object's local space: a rate per second and timed bursts
// over a duration (looped or once), each particle with a lifetime, a start speed in a cone of
// directions, a start size and colour that change linearly over its life, and gravity. Every
// random draw goes through Engine::Random. Plays when its object becomes active, if set so.
class ParticleSystem : public Behaviour {
public:
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };

    struct Settings {
        float duration = 1.0f;
        bool looping = true;
        bool playOnAwake = true;
        int maxParticles = 500;
        float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
        float speedMin = 1.0f, speedMax = 1.0f;
        float sizeMin = 0.2f, sizeMax = 0.2f;
        float rotationMin = 0.0f, rotationMax = 0.0f;  // degrees
        float angularVelocity = 0.0f;                  // degrees per second
        // Emission directions: a cone of spread degrees around direction (90 is up).
        float direction = 90.0f;
        float spread = 360.0f;
        // Particles start this far from the centre, in a random direction.
        float radius = 0.0f;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts{};
        Vector2 gravity{};
        // Colour and size over life: from the start values to these, linearly.
        Color startColor{};
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float endSizeMultiplier = 1.0f;
        // Scenery that moves by itself: simulated at AmbientMotion's speed, still at rest.
        bool ambient = false;
    };

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        float rotation = 0.0f;
    };

    Settings& Main() { return mSettings; }
    const Settings& Main() const { return mSettings; }

    void Play();
    // Stops emitting; living particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { mParticles.clear(); }
    void Emit(int count);
    // Advances by seconds; the per-frame update calls it with the frame time.
    void Simulate(float seconds);

    bool IsPlaying() const { return mPlaying; }
    // Playing or still showing particles.
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    std::size_t ParticleCount() const { return mParticles.size(); }
    const std::vector<Particle>& Particles() const { return mParticles; }

    Color ColorAt(const Particle& particle) const;
    float SizeAt(const Particle& particle) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Spawn();

    Settings mSettings;
    std::vector<Particle> mParticles;
    bool mPlaying = false;
    float mTime = 0.0f;
    float mEmitDebt = 0.0f;
    std::size_t mNextBurst = 0;
};

// Draws the particle system on the same object with a sprite, a sorting order and a material
// colour (its alpha fades the whole effect, as window fades do).
class ParticleSystemRenderer : public Renderable {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    Color MaterialColor() const { return mMaterialColor; }
    void SetMaterialColor(Color color) { mMaterialColor = color; }

    void Emit(QuadBatch& batch, const DrawContext& context) override;

private:
    std::shared_ptr<const Sprite> mSprite;
    Color mMaterialColor;
};

}  // namespace Engine
