#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace Engine {

// The 2-D physics world (Box2D underneath). Bodies join it when their Rigidbody2D becomes
// active and leave when it stops being; the world exists while it has bodies. The frame loop
// advances it once per frame in fixed steps, after the behaviours' updates.
class Physics2D {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    // A slow frame catches up at most this many steps; the rest of the backlog is dropped.
    static constexpr int MaxStepsPerFrame = 8;

    Physics2D() = delete;

    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // Adds the frame's time and runs every fixed step that is due: bodies first take the
    // places their transforms were given, then the world steps, then moving bodies write their
    // places back to their transforms.
    static void Simulate(float deltaTime);

    static std::size_t BodyCount();
};

}  // namespace Engine
