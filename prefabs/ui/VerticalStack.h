#pragma once

#include "engine/scene/Behaviour.h"

namespace Prefabs::UI {

// Lays the active children of its object out top down, each at its own height plus Spacing,
// centred horizontally; the object's height becomes the stack's. Runs every frame, so rows
// that appear or go are closed up at once. A stack that is shorter than its parent stays at
// the top of it.
class VerticalStack final : public Engine::Behaviour {
public:
    float Spacing = 0.0f;

    VerticalStack() = default;
    VerticalStack(const VerticalStack&) = default;

    // Places the children now.
    void Arrange();

protected:
    void Update() override { Arrange(); }
};

}  // namespace Prefabs::UI
