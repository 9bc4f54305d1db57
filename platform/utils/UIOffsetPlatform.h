#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/scene/Behaviour.h"

namespace Platform::Utils {

// Keeps its UI element clear of the screen's covered edges (a notch, rounded corners, a home
// bar). Where the platform tells the screen's insets, the element moves in from each edge it is
// anchored to by that edge's inset, and follows them when they change (a phone that turns).
// Where it does not, the tall notched iPhones, once known by their shape, get the element at
// VerticalOffsetTarget when it starts; elsewhere it stays where the scene put it.
class UIOffsetPlatform : public Engine::Behaviour {
public:
    UIOffsetPlatform() = default;
    UIOffsetPlatform(const UIOffsetPlatform&) = default;

    std::int32_t VerticalOffsetDefault() const { return mVerticalOffsetDefault; }
    void SetVerticalOffsetDefault(std::int32_t offset) { mVerticalOffsetDefault = offset; }
    std::int32_t VerticalOffsetTarget() const { return mVerticalOffsetTarget; }
    void SetVerticalOffsetTarget(std::int32_t offset) { mVerticalOffsetTarget = offset; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    std::int32_t mVerticalOffsetDefault = 0;
    std::int32_t mVerticalOffsetTarget = 0;
    // Where the scene put the element, and the insets and screen it was last placed for.
    Engine::Vector2 mPlaced;
    Engine::ScreenInsets mInsets;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
};

}  // namespace Platform::Utils
