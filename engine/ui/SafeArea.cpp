/*
 * Converts the screen's insets from pixels into canvas units and uses them in two ways: as a shift
 * for an element anchored to an edge, and as a whole layout for a frame over the uncovered area.
 * Both divide by the scale of the root canvas found by walking up the parents. The frame
 * recomputes everything on each fit and keeps no earlier result.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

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
    // Only anchors that meet at exactly 0 or 1 count as being on an edge; a top inset of 90 pixels
    // at scale 3 gives -30 units.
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

Rect SafeRect(float reservedBottom) {
    const ScreenInsets insets = Screen::SafeInsets();
    // The strip is stacked on top of the bottom inset, and a negative height counts as none.
    const float bottom = insets.bottom + std::max(reservedBottom, 0.0f);
    const float width = static_cast<float>(Screen::Width()) - insets.left - insets.right;
    const float height = static_cast<float>(Screen::Height()) - bottom - insets.top;
    return {insets.left, bottom, std::max(width, 0.0f), std::max(height, 0.0f)};
}

void SafeFrame::Fit() {
    GameObject& object = GetGameObject();
    auto& rect = EnsureRectTransform(object);
    const float scale = CanvasScale(object);
    const Rect safe = SafeRect(mReservedBottom ? mReservedBottom() : 0.0f);
    // With no usable area the element keeps its last layout; this also keeps zero out of the
    // divisions below.
    if (safe.width <= 0.0f || safe.height <= 0.0f || scale <= 0.0f) {
        return;
    }
    // In the canvas's units, from the screen's centre.
    const Vector2 centre{
        (safe.x + safe.width * 0.5f - static_cast<float>(Screen::Width()) * 0.5f) / scale,
        (safe.y + safe.height * 0.5f - static_cast<float>(Screen::Height()) * 0.5f) / scale};
    const Vector2 size{safe.width / scale, safe.height / scale};
    // Starting at 1 means the frame is only ever shrunk; the tighter axis decides.
    float fit = 1.0f;
    if (mMinimumSize.x > 0.0f) {
        fit = std::min(fit, size.x / mMinimumSize.x);
    }
    if (mMinimumSize.y > 0.0f) {
        fit = std::min(fit, size.y / mMinimumSize.y);
    }
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(centre);
    // Dividing by the fit cancels the scale set next: 800 units available for a minimum of 1000
    // give fit 0.8, a size of 1000 and 800 units covered.
    rect.SetSizeDelta({size.x / fit, size.y / fit});
    object.GetTransform().SetLocalScale({fit, fit, 1.0f});
}

}  // namespace Engine
