/*
 * Converts between local and world space by walking the parent chain recursively; nothing is
 * cached, so a moved parent shows in the next query. Going out, a point is scaled, rotated and
 * then offset at each level; the inverse starts at the root and undoes these steps in reverse
 * order.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

Vector3 RotateZ(Vector3 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

const Transform* ParentTransform(const Transform& transform) {
    const GameObject* parent = transform.GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

}  // namespace

// With scale 2, rotation 90 and position (5, 0, 0), local (1, 0, 0) becomes (2, 0, 0), then (0, 2,
// 0), then (5, 2, 0) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent =
        RotateZ(Vector3::Scale(local, mLocalScale), mLocalRotationZ) + mLocalPosition;
    const Transform* parent = ParentTransform(*this);
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = ParentTransform(*this);
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = RotateZ(inParent - mLocalPosition, -mLocalRotationZ);
    // An axis scaled to zero has no inverse, so it yields 0 instead of a division by zero.
    auto divide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {divide(unrotated.x, mLocalScale.x), divide(unrotated.y, mLocalScale.y),
            divide(unrotated.z, mLocalScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform(*this);
    return parent != nullptr ? parent->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform(*this);
    mLocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

float Transform::RotationZ() const {
    const Transform* parent = ParentTransform(*this);
    // Sums without wrapping: 350 under a parent at 20 gives 370.
    return mLocalRotationZ + (parent != nullptr ? parent->RotationZ() : 0.0f);
}

void Transform::SetRotationZ(float degrees) {
    const Transform* parent = ParentTransform(*this);
    mLocalRotationZ = degrees - (parent != nullptr ? parent->RotationZ() : 0.0f);
}

// Multiplies axis by axis and ignores rotations, so for a rotated child under an unevenly scaled
// parent the result is only approximate.
Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(*this);
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), mLocalScale) : mLocalScale;
}

void Transform::CopyLocalFrom(const Transform& other) {
    mLocalPosition = other.mLocalPosition;
    mLocalRotationZ = other.mLocalRotationZ;
    mLocalScale = other.mLocalScale;
}

}  // namespace Engine
