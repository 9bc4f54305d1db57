/*
 * Moves a content rectangle vertically against a viewport by changing its anchored position.
 * Measure derives the scroll state from the current layout on each call, so no scroll position is
 * stored and outside changes to either rectangle are picked up. Drags are converted to a
 * normalised position and go through SetVerticalNormalizedPosition, the one place that moves the
 * content and raises the event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ScrollRect::Measure(float& range, float& below) const {
    range = 0.0f;
    below = 0.0f;
    if (mContent == nullptr) {
        return;
    }
    const RectTransform& viewport =
        mViewport != nullptr ? *mViewport : EnsureRectTransform(GetGameObject());
    const Rect view = viewport.GetRect();
    // The content's rectangle in the viewport's space.
    Vector2 pivot;
    Rect content;
    mContent->Place(view, pivot, content);
    // Place leaves out the object's local position, so it is added here. With view.y -100 and view
    // height 200, content 500 high with its bottom at -400 gives range 300 and below 300: its top
    // is showing.
    const float contentBottom =
        pivot.y + content.y + mContent->GetGameObject().GetTransform().LocalPosition().y;
    range = std::max(0.0f, content.height - view.height);
    below = view.y - contentBottom;
}

float ScrollRect::VerticalNormalizedPosition() const {
    float range = 0.0f;
    float below = 0.0f;
    Measure(range, below);
    if (range <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(below / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (mContent == nullptr) {
        return;
    }
    float range = 0.0f;
    float below = 0.0f;
    Measure(range, below);
    const float target = std::clamp(position, 0.0f, 1.0f) * range;
    // Read before the move, so that a drag against the end of the span is seen as no change and
    // raises no event.
    const float before = VerticalNormalizedPosition();
    Vector2 anchored = mContent->AnchoredPosition();
    // Raising the content by d brings its bottom d closer to the viewport's.
    anchored.y += below - target;
    mContent->SetAnchoredPosition(anchored);
    if (VerticalNormalizedPosition() != before) {
        mOnValueChanged.Invoke(VerticalNormalizedPosition());
    }
}

float ScrollRect::CanvasUnitsPerPixel() const {
    for (const GameObject* object = &GetGameObject(); object != nullptr;
         object = object->Parent()) {
        if (const auto* canvas = object->GetComponent<Canvas>();
            canvas != nullptr && canvas->IsRootCanvas()) {
            // Pointer positions are pixels, anchored positions canvas units: at scale factor 2, a
            // drag of 20 pixels is 10 units.
            return 1.0f / canvas->ScaleFactor();
        }
    }
    return 1.0f;
}

void ScrollRect::OnBeginDrag(Vector2 position) {
    mDragStartPointer = position;
    mDragStartY = mContent != nullptr ? mContent->AnchoredPosition().y : 0.0f;
}

void ScrollRect::OnDrag(Vector2 position) {
    if (mContent == nullptr) {
        return;
    }
    float range = 0.0f;
    float below = 0.0f;
    Measure(range, below);
    // Where the drag would put the content, kept within the scrollable span.
    const float wanted = mDragStartY + (position.y - mDragStartPointer.y) * CanvasUnitsPerPixel();
    const float shift = wanted - mContent->AnchoredPosition().y;
    const float newBelow = std::clamp(below - shift, 0.0f, range);
    SetVerticalNormalizedPosition(range > 0.0f ? newBelow / range : 1.0f);
}

void ScrollRect::OnEndDrag(Vector2 position) {
    OnDrag(position);
}

void ScrollRect::OnCloned(const CloneMap& map) {
    mContent = map.Map(mContent);
    mViewport = map.Map(mViewport);
}

}  // namespace Engine
