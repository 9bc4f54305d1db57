#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "sequencer/Act.h"

namespace Engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Frame {
class IActDisposable;
}

namespace Game::Mechanics {

// The wall of rocks behind the board: every physics body on this object and below it, in
// scene order. At rest the rocks are kinematic at their places; a game's first touch bursts
// them apart (they fall and vanish below y = −7) and the game's end puts them back one after
// another, the first rock (the keystone) last with a bounce. Under reduced motion the rocks
// fade out where they stand instead and fade back in at their places, the keystone without
// its bounce.
class Rocks : public Engine::Behaviour {
public:
    static constexpr float ImpulseMax = 3.0f;
    static constexpr float FallOutY = -7.0f;
    static constexpr float KeystoneScale = 1.4f;
    // How long the rocks take to fade out under reduced motion.
    static constexpr float StillBreakTime = 0.5f;

    class RockInfo {
    public:
        RockInfo(Engine::Rigidbody2D& body);

        // Called by the reassembly animation: at its start the rock is taken out of the
        // simulation where it lies, then eased back to its place.
        void Restore(Frame::Act::AnimateStates state, float progress);
        void SetAlpha(float alpha);

        Engine::Rigidbody2D* Body;
        Engine::Transform* Transform;
        // Null for a rock drawn otherwise.
        Engine::SpriteRenderer* Sprite;
        Engine::Vector2 StartPosition;
        float StartRotation;
        float OrderZ = 0.0f;

    private:
        Engine::Vector2 mFinishPosition{};
        float mFinishRotation = 0.0f;
    };

    Rocks() = default;
    Rocks(const Rocks&) = delete;

    // Every rock becomes dynamic and is pushed away from position (a world point) by force,
    // the push no longer than ImpulseMax; a watcher then hides each rock that falls out.
    void ExplodeAnimated(Engine::Vector2 position, float force);
    // The act (not run) that brings the rocks back: the others in random order, step seconds
    // apart, each over time seconds; then the keystone; then the keystone's bounce.
    std::shared_ptr<Frame::IAct> RestoreAnimated(float time, float step);

    const std::vector<std::shared_ptr<RockInfo>>& GetRocks() const { return mRocks; }
    // The act that hides fallen rocks, while it runs.
    bool IsWatching() const;

protected:
    void Start() override;

private:
    void StopWatching();
    std::shared_ptr<Frame::IAct> WatchFalling() const;
    std::shared_ptr<Frame::IAct> FadeOut() const;

    std::vector<std::shared_ptr<RockInfo>> mRocks;
    std::shared_ptr<Frame::IActDisposable> mWatcher;
};

}  // namespace Game::Mechanics
