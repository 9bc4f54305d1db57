/*
 * Ties a Box2D body to the active time of a component and carries places between that body and the
 * object's Transform. CreateBody and DestroyBody keep the body pointer and the entry in
 * PhysicsWorld's list in step. PullTransform takes moves made by hand into the body and
 * PushTransform writes a dynamic body's place back, both relying on the synced position and
 * rotation to tell the two apart. Body type and gravity scale are stored here and outlast the
 * body; velocities live only in the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators, such as a cast integer; it falls back
    // to the same type a new component has.
    return b2_dynamicBody;
}

}  // namespace

// A copy is a new body with the same settings, made when the copy becomes active.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other), mBodyType(other.mBodyType), mGravityScale(other.mGravityScale) {}

// Covers a component destroyed while its body still exists; after OnDisable or OnDestroy this call
// finds no body and does nothing.
Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}
void Rigidbody2D::OnDisable() {
    DestroyBody();
}
void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    // Enabling twice keeps the first body, so the world's list holds this component at most once.
    if (mBody != nullptr) {
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    b2BodyDef definition;
    definition.type = ToB2(mBodyType);
    definition.position = {position.x, position.y};
    definition.angle = transform.RotationZ() * DegreesToRadians;
    definition.gravityScale = mGravityScale;
    mBody = physics.Acquire().CreateBody(&definition);

    // The scale is handed to the colliders once, here. PullTransform compares only position and
    // rotation, so a later change of scale does not rebuild the shapes.
    const Vector3 lossy = transform.LossyScale();
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (const auto* collider = dynamic_cast<const Collider2D*>(&object.ComponentAt(i))) {
            collider->AddTo(*mBody, {lossy.x, lossy.y});
        }
    }
    // Recording the starting place makes the first PullTransform see no move.
    mSyncedPosition = position.XY();
    mSyncedRotation = transform.RotationZ();
    physics.bodies.push_back(this);
}

void Rigidbody2D::DestroyBody() {
    if (mBody == nullptr) {
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    assert(physics.world != nullptr && "a body outlived its world");
    // The body goes before ReleaseIfEmpty can drop the world, since a b2World frees its bodies
    // with itself and mBody would dangle.
    physics.world->DestroyBody(mBody);
    mBody = nullptr;
    physics.bodies.erase(std::remove(physics.bodies.begin(), physics.bodies.end(), this),
                         physics.bodies.end());
    physics.ReleaseIfEmpty();
}

// The type is stored even without a body, and CreateBody applies it later.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    mBodyType = type;
    if (mBody != nullptr) {
        mBody->SetType(ToB2(type));
        // Box2D keeps a kinematic body's velocity; ours follow their transforms alone.
        if (type != RigidbodyType2D::Dynamic) {
            mBody->SetLinearVelocity({0.0f, 0.0f});
            mBody->SetAngularVelocity(0.0f);
        }
        mBody->SetAwake(true);
    }
}

void Rigidbody2D::SetIsKinematic(bool isKinematic) {
    // False gives a dynamic body whatever the type was before, so a static one does not become
    // static again.
    SetBodyType(isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetGravityScale(float scale) {
    mGravityScale = scale;
    if (mBody != nullptr) {
        mBody->SetGravityScale(scale);
    }
}

Vector2 Rigidbody2D::Velocity() const {
    return mBody != nullptr ? FromB2(mBody->GetLinearVelocity()) : Vector2{};
}

// Without a body the velocity is dropped, not remembered for the next activation.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (mBody != nullptr) {
        mBody->SetLinearVelocity(Engine::ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D works in radians: pi radians per second divided by pi/180 gives 180 degrees per
    // second.
    return mBody != nullptr ? mBody->GetAngularVelocity() / DegreesToRadians : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (mBody != nullptr) {
        mBody->SetAngularVelocity(degreesPerSecond * DegreesToRadians);
    }
}

float Rigidbody2D::Mass() const {
    return mBody != nullptr ? mBody->GetMass() : 0.0f;
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (mBody == nullptr || mBodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // An impulse changes velocity at once, while a force acts over the next step. On a 2 kg body,
    // 4 through the centre adds 2 m/s as an impulse, but 4 / 2 * 0.02 = 0.04 m/s as a force over
    // one step. The final true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) {
        mBody->ApplyLinearImpulse(Engine::ToB2(force), Engine::ToB2(position), true);
    } else {
        mBody->ApplyForce(Engine::ToB2(force), Engine::ToB2(position), true);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mBody == nullptr) {
        return;
    }
    // Aiming at the centre of mass adds no spin. The test for a dynamic body is left to
    // AddForceAtPosition; the null test above is needed to read the centre.
    AddForceAtPosition(force, FromB2(mBody->GetWorldCenter()), mode);
}

// Needs a body, which holds for the components in the world's list. Exact float comparison works
// because the synced values are ones the transform itself returned.
void Rigidbody2D::PullTransform() {
    const Transform& transform = GetTransform();
    const Vector2 position = transform.Position().XY();
    const float rotation = transform.RotationZ();
    if (position != mSyncedPosition || rotation != mSyncedRotation) {
        mBody->SetTransform(Engine::ToB2(position), rotation * DegreesToRadians);
        mSyncedPosition = position;
        mSyncedRotation = rotation;
    }
}

void Rigidbody2D::PushTransform() {
    if (mBodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    Transform& transform = GetTransform();
    const b2Vec2 position = mBody->GetPosition();
    // The body has no depth, so the transform keeps its own z.
    transform.SetPosition({position.x, position.y, transform.Position().z});
    transform.SetRotationZ(mBody->GetAngle() / DegreesToRadians);
    // Read back what the transform holds, so float round trips through parents are no "move".
    mSyncedPosition = transform.Position().XY();
    mSyncedRotation = transform.RotationZ();
}

}  // namespace Engine
