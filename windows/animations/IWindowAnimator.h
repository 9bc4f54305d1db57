#pragma once

#include <memory>

namespace Frame {
class IAct;
}

namespace Frame::Animations {

// Makes a window, a panel or a button appear and disappear.
class IWindowAnimator {
public:
    virtual ~IWindowAnimator() = default;

    // The acts that play the animation.
    virtual std::shared_ptr<IAct> Show() = 0;
    virtual std::shared_ptr<IAct> Hide() = 0;
    // Put the animated objects at once into their final shown or hidden state.
    virtual void Shown() = 0;
    virtual void Hidden() = 0;
};

}  // namespace Frame::Animations
