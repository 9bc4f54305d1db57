#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

class b2Body;

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body of the 2-D physics world on its object. While active it is in the world: a dynamic
// body moves under gravity, forces and contacts and drives its transform; a kinematic or static
// one follows its transform and is moved by nothing else. Its colliders are read when it
// becomes active; deactivating the object takes the body out of the world.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return mBodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return mBodyType == RigidbodyType2D::Kinematic; }
    // Kinematic or dynamic.
    void SetIsKinematic(bool isKinematic);
    float GravityScale() const { return mGravityScale; }
    void SetGravityScale(float scale);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // 0 while out of the world or without colliders.
    float Mass() const;
    bool IsInWorld() const { return mBody != nullptr; }

    // Only dynamic bodies in the world respond; position is a world point.
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;

    void CreateBody();
    void DestroyBody();
    // Before a step: a body whose transform was moved by hand takes the new place.
    void PullTransform();
    // After a step: a dynamic body writes its place to the transform.
    void PushTransform();

    RigidbodyType2D mBodyType = RigidbodyType2D::Dynamic;
    float mGravityScale = 1.0f;
    b2Body* mBody = nullptr;
    // What the body last wrote or read, to see moves by hand.
    Vector2 mSyncedPosition{};
    float mSyncedRotation = 0.0f;
};

}  // namespace Engine
