#pragma once

#include "engine/scene/Component.h"
#include "windows/animations/IWindowAnimator.h"

namespace Frame::Animations {

// The base of every window animator, as a scene component. On its own it animates nothing: Show
// and Hide complete at once.
class WindowAnimator : public Engine::Component, public IWindowAnimator {
public:
    WindowAnimator() = default;
    WindowAnimator(const WindowAnimator&) = default;

    std::shared_ptr<IAct> Show() override;
    std::shared_ptr<IAct> Hide() override;
    void Shown() override {}
    void Hidden() override {}
};

}  // namespace Frame::Animations
