#pragma once

// Private to engine/physics: the world and the bodies in it.

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace Engine {

class Rigidbody2D;

struct PhysicsWorld {
    Vector2 gravity{0.0f, -9.81f};
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> bodies;
    float accumulator = 0.0f;

    static PhysicsWorld& Get();
    // Made on the first body.
    b2World& Acquire();
    // Dropped with the last body, so a new run starts from a clean world and clock.
    void ReleaseIfEmpty();
};

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace Engine
