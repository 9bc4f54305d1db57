#pragma once

#include "engine/scene/Behaviour.h"

namespace Frame::Behaviours {

// Turns its object clockwise about the screen axis, Speed degrees per second of frame time; it
// only decorates, so under reduced motion it holds its angle.
class RotationAnimation : public Engine::Behaviour {
public:
    RotationAnimation() = default;
    RotationAnimation(const RotationAnimation&) = default;

    float Speed() const { return mSpeed; }
    void SetSpeed(float degreesPerSecond) { mSpeed = degreesPerSecond; }

protected:
    void Update() override;

private:
    float mSpeed = 0.0f;
};

}  // namespace Frame::Behaviours
