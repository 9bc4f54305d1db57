#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace Engine {

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: scene objects torn down at exit still take their bodies out of it.
    static PhysicsWorld* instance = new PhysicsWorld;
    return *instance;
}

b2World& PhysicsWorld::Acquire() {
    if (world == nullptr) {
        world = std::make_unique<b2World>(ToB2(gravity));
        accumulator = 0.0f;
    }
    return *world;
}

void PhysicsWorld::ReleaseIfEmpty() {
    if (bodies.empty() && world != nullptr && world->GetBodyCount() == 0) {
        world.reset();
        accumulator = 0.0f;
    }
}

Vector2 Physics2D::Gravity() {
    return PhysicsWorld::Get().gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.gravity = gravity;
    if (physics.world != nullptr) {
        physics.world->SetGravity(ToB2(gravity));
    }
}

std::size_t Physics2D::BodyCount() {
    return PhysicsWorld::Get().bodies.size();
}

void Physics2D::Simulate(float deltaTime) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    if (physics.world == nullptr || deltaTime <= 0.0f) {
        return;
    }
    physics.accumulator += deltaTime;
    int steps = 0;
    while (physics.accumulator >= FixedDeltaTime && steps < MaxStepsPerFrame) {
        for (Rigidbody2D* body : physics.bodies) {
            body->PullTransform();
        }
        physics.world->Step(FixedDeltaTime, 8, 3);
        for (Rigidbody2D* body : physics.bodies) {
            body->PushTransform();
        }
        physics.accumulator -= FixedDeltaTime;
        ++steps;
    }
    // After a long stall the world runs slow for a frame instead of stalling the next ones.
    physics.accumulator = std::min(physics.accumulator, FixedDeltaTime);
}

}  // namespace Engine
