#pragma once

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of a scene object relative to its
// parent. World values are derived through the parents on every call.
class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *mOwner; }

    Vector3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 position) { mLocalPosition = position; }
    float LocalRotationZ() const { return mLocalRotationZ; }
    void SetLocalRotationZ(float degrees) { mLocalRotationZ = degrees; }
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 scale) { mLocalScale = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;

    // Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    void CopyLocalFrom(const Transform& other);

private:
    GameObject* mOwner;
    Vector3 mLocalPosition{};
    float mLocalRotationZ = 0.0f;
    Vector3 mLocalScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
