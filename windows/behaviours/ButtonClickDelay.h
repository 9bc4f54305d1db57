#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Button;
}

namespace Frame::Behaviours {

// Guards the button on its object against repeated clicks: a click switches the button off for
// Delay seconds. Its other click handlers run as usual for the first click.
class ButtonClickDelay : public Engine::Behaviour {
public:
    ButtonClickDelay() = default;
    // A copy listens to its own object's button.
    ButtonClickDelay(const ButtonClickDelay& other)
        : Engine::Behaviour(other), mDelay(other.mDelay) {}

    float Delay() const { return mDelay; }
    void SetDelay(float seconds) { mDelay = seconds; }

protected:
    void Awake() override;

private:
    void OnClick();

    float mDelay = 0.3f;
    Engine::Button* mButton = nullptr;
};

}  // namespace Frame::Behaviours
