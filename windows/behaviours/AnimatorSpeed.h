#pragma once

#include "engine/scene/Behaviour.h"

namespace Frame::Behaviours {

// Sets the float parameter "Speed" of the animator on its object when it starts.
class AnimatorSpeed : public Engine::Behaviour {
public:
    AnimatorSpeed() = default;
    AnimatorSpeed(const AnimatorSpeed&) = default;

    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

protected:
    void Start() override;

private:
    float mSpeed = 0.0f;
};

}  // namespace Frame::Behaviours
