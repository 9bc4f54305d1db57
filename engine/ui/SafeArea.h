#pragma once

#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

// How far an element must move from where the layout puts it, in its canvas's units, to keep
// clear of the screen's insets: down from a covered top edge, up from the bottom, in from the
// sides, along each axis where it is anchored to that edge. An element anchored to the middle,
// or stretched along an axis, stays put along it.
Vector2 SafeAreaShift(const RectTransform& rect);

}  // namespace Engine
