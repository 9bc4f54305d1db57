/*
 * Turns collider settings into Box2D fixtures. Each AddTo scales its own shape and offset, then
 * hands the shape to AddFixture, which adds the shared density, friction and bounciness. Later
 * changes to a collider do not reach fixtures already made.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

void AddFixture(b2Body& body, const b2Shape& shape, const Collider2D& collider) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = collider.Density();
    fixture.friction = collider.Friction();
    fixture.restitution = collider.Bounciness();
    // Box2D clones the shape here, so callers can pass one from their stack.
    body.CreateFixture(&fixture);
}

// Twice the signed area of the outline.
float DoubleArea(const std::vector<b2Vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const b2Vec2 a = points[i];
        const b2Vec2 b = points[(i + 1) % points.size()];
        // The unit square taken counter-clockwise sums to 2; clockwise it gives -2, hence the abs
        // in the caller.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

}  // namespace

void BoxCollider2D::AddTo(b2Body& body, Vector2 scale) const {
    // A mirrored object has a negative scale: size 2 at scale -3 gives half width 3. The floor
    // keeps a flat box from collapsing to nothing.
    const float halfWidth = std::max(std::abs(mSize.x * scale.x) * 0.5f, b2_linearSlop);
    const float halfHeight = std::max(std::abs(mSize.y * scale.y) * 0.5f, b2_linearSlop);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, {mOffset.x * scale.x, mOffset.y * scale.y}, 0.0f);
    AddFixture(body, shape, *this);
}

void CircleCollider2D::AddTo(b2Body& body, Vector2 scale) const {
    b2CircleShape shape;
    shape.m_p = {mOffset.x * scale.x, mOffset.y * scale.y};
    // A circle cannot stretch, so the larger axis wins: radius 0.5 at scale (2, -3) becomes 1.5.
    shape.m_radius =
        std::max(mRadius * std::max(std::abs(scale.x), std::abs(scale.y)), b2_linearSlop);
    AddFixture(body, shape, *this);
}

void PolygonCollider2D::AddTo(b2Body& body, Vector2 scale) const {
    std::vector<b2Vec2> points;
    for (std::size_t i = 0; i < mPoints.size() && i < MaxPoints; ++i) {
        points.push_back(
            {(mPoints[i].x + mOffset.x) * scale.x, (mPoints[i].y + mOffset.y) * scale.y});
    }
    // Box2D cannot hull a degenerate outline; a visible mistake beats a broken body.
    if (points.size() < 3 || std::abs(DoubleArea(points)) < 1e-4f) {
        Log::Warning("[PolygonCollider2D] Outline of " + GetGameObject().Name() +
                     " encloses no area; using a unit box");
        b2PolygonShape box;
        box.SetAsBox(0.5f * std::abs(scale.x), 0.5f * std::abs(scale.y));
        AddFixture(body, box, *this);
        return;
    }
    b2PolygonShape shape;
    // Set builds the convex hull, so winding does not matter and dents are filled.
    shape.Set(points.data(), static_cast<int32>(points.size()));
    AddFixture(body, shape, *this);
}

}  // namespace Engine
