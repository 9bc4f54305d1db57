#include "windows/behaviours/RotationAnimation.h"

#include <cmath>

#include "engine/anim/AmbientMotion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Frame::Behaviours {

void RotationAnimation::Update() {
    if (Engine::AmbientMotion::IsReduced()) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    // Kept within one turn, as an angle read back from a rotation would be, so that a spin that
    // lasts for hours keeps its precision.
    float z = std::fmod(transform.RotationZ() - Engine::Time::DeltaTime() * mSpeed, 360.0f);
    if (z < 0.0f) {
        z += 360.0f;
    }
    transform.SetRotationZ(z);
}

}  // namespace Frame::Behaviours
