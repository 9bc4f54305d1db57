#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace Engine {

// The shape of a Rigidbody2D on the same object, in the object's local units (scaled by its
// world scale when the body is made). A body reads its colliders when it becomes active.
class Collider2D : public Component {
public:
    Vector2 Offset() const { return mOffset; }
    void SetOffset(Vector2 offset) { mOffset = offset; }
    float Density() const { return mDensity; }
    void SetDensity(float density) { mDensity = density; }
    float Friction() const { return mFriction; }
    void SetFriction(float friction) { mFriction = friction; }
    float Bounciness() const { return mBounciness; }
    void SetBounciness(float bounciness) { mBounciness = bounciness; }

    // Adds this shape to the body; scale is the object's world scale.
    virtual void AddTo(b2Body& body, Vector2 scale) const = 0;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    Vector2 mOffset{};
    float mDensity = 1.0f;
    float mFriction = 0.4f;
    float mBounciness = 0.1f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return mSize; }
    void SetSize(Vector2 size) { mSize = size; }
    void AddTo(b2Body& body, Vector2 scale) const override;

private:
    Vector2 mSize{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius) { mRadius = radius; }
    void AddTo(b2Body& body, Vector2 scale) const override;

private:
    float mRadius = 0.5f;
};

// A convex outline of up to eight points; points that enclose no area give a unit box instead.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr std::size_t MaxPoints = 8;

    const std::vector<Vector2>& Points() const { return mPoints; }
    void SetPoints(std::vector<Vector2> points) { mPoints = std::move(points); }
    void AddTo(b2Body& body, Vector2 scale) const override;

private:
    std::vector<Vector2> mPoints;
};

}  // namespace Engine
