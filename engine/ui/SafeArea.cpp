#include "engine/ui/SafeArea.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Screen pixels per unit of the canvas that draws the element; 1 outside any canvas.
float CanvasScale(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<Canvas>()) {
            return canvas->RootCanvas()->ScaleFactor();
        }
    }
    return 1.0f;
}

// The shift along one axis for an element anchored at min..max: from the low edge by low,
// from the high edge by high.
float Along(float min, float max, float low, float high) {
    if (min != max) {
        return 0.0f;
    }
    if (min == 0.0f) {
        return low;
    }
    if (min == 1.0f) {
        return -high;
    }
    return 0.0f;
}

}  // namespace

Vector2 SafeAreaShift(const RectTransform& rect) {
    const ScreenInsets insets = Screen::SafeInsets();
    const float scale = CanvasScale(rect.GetGameObject());
    const Vector2 min = rect.AnchorMin();
    const Vector2 max = rect.AnchorMax();
    return {Along(min.x, max.x, insets.left, insets.right) / scale,
            Along(min.y, max.y, insets.bottom, insets.top) / scale};
}

}  // namespace Engine
