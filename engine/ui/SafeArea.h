#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class RectTransform;

// How far an element must move from where the layout puts it, in its canvas's units, to keep
// clear of the screen's insets: down from a covered top edge, up from the bottom, in from the
// sides, along each axis where it is anchored to that edge. An element anchored to the middle,
// or stretched along an axis, stays put along it.
Vector2 SafeAreaShift(const RectTransform& rect);

// The part of the screen that nothing covers, in pixels from the bottom left: inside the
// screen's insets and above a strip `reservedBottom` pixels high that is kept free at the
// bottom (where an ad banner appears).
Rect SafeRect(float reservedBottom = 0.0f);

// Lays its element over the safe rectangle, every frame (the screen turns, the insets change).
// Where that rectangle is smaller than the minimum size, the element keeps at least the
// minimum size in its own units and is scaled down to fit, so that whatever is laid out for
// the minimum size is never cut. Its parent covers the whole screen, centred on it (a root
// canvas, or an element stretched over one).
class SafeFrame final : public Behaviour {
public:
    SafeFrame() = default;
    SafeFrame(const SafeFrame&) = default;

    void SetMinimumSize(Vector2 size) { mMinimumSize = size; }
    // The height in pixels of the strip kept free at the bottom, asked for on every fit.
    void SetReservedBottom(std::function<float()> pixels) { mReservedBottom = std::move(pixels); }

    // Fits now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    Vector2 mMinimumSize;
    std::function<float()> mReservedBottom;
};

}  // namespace Engine
