/*
 * Moves the content up and down by changing only its anchored y. Drags, the wheel, the fling and
 * the kept element all go through MoveContent, which measures the current layout, limits the move
 * to the scrollable span and hands it on as a normalised position, where the change event is
 * raised. Update does one of three things in order of priority: it measures the speed of a running
 * drag, centres the kept element, or carries on a fling. Nothing about the span is cached, so
 * content may change its size between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// How quickly the measured speed of a drag follows the finger (per second).
constexpr float VelocitySmoothing = 10.0f;
// Below this speed (content units per second) a flung list stops.
constexpr float StopSpeed = 1.0f;

// Where the element's pivot sits in the space of `ancestor` (origin at its pivot), along y.
float PivotYIn(const RectTransform& element, const RectTransform& ancestor) {
    float y = 0.0f;
    // Each step adds the pivot's offset within the parent's rectangle and then climbs to that
    // parent, ending at the ancestor or at the first parent without a rectangle.
    for (const RectTransform* at = &element; at != nullptr && at != &ancestor;) {
        const GameObject* parent = at->GetGameObject().Parent();
        const RectTransform* parentRect =
            parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        Vector2 pivot;
        Rect rect;
        at->Place(parentRect != nullptr ? parentRect->GetRect() : Rect{}, pivot, rect);
        y += pivot.y + at->GetGameObject().GetTransform().LocalPosition().y;
        at = parentRect;
    }
    return y;
}

}  // namespace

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
    // The object's local position adds to the anchored position, so it has to be counted here too.
    const float contentBottom =
        pivot.y + content.y + mContent->GetGameObject().GetTransform().LocalPosition().y;
    range = std::max(0.0f, content.height - view.height);
    // With a view 300 high and content 1000 high the range is 700; this is 700 when the top shows
    // and 0 when the bottom does.
    below = view.y - contentBottom;
}

float ScrollRect::VerticalNormalizedPosition() const {
    float range = 0.0f;
    float below = 0.0f;
    Measure(range, below);
    // Also keeps the division below from running on a zero range.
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
    // In a range of 700, position 0.5 asks for 350 below the edge; content now at 700 is then
    // raised by 350.
    const float target = std::clamp(position, 0.0f, 1.0f) * range;
    const float before = VerticalNormalizedPosition();
    Vector2 anchored = mContent->AnchoredPosition();
    // Raising the content by d brings its bottom d closer to the viewport's.
    anchored.y += below - target;
    mContent->SetAnchoredPosition(anchored);
    // Compares positions as read back after the move, so a request that changes nothing, or
    // content that fits the viewport, raises no event.
    if (VerticalNormalizedPosition() != before) {
        mOnValueChanged.Invoke(VerticalNormalizedPosition());
    }
}

float ScrollRect::MoveContent(float raise) {
    if (mContent == nullptr) {
        return 0.0f;
    }
    float range = 0.0f;
    float below = 0.0f;
    Measure(range, below);
    const float before = mContent->AnchoredPosition().y;
    // Raising uses up what is hidden below: with 30 units left, a raise of 50 ends at 0 and the
    // method returns 30. Update relies on that shortfall to notice an end.
    const float newBelow = std::clamp(below - raise, 0.0f, range);
    SetVerticalNormalizedPosition(range > 0.0f ? newBelow / range : 1.0f);
    return mContent->AnchoredPosition().y - before;
}

float ScrollRect::CanvasUnitsPerPixel() const {
    const GameObject* parent = mContent != nullptr ? mContent->GetGameObject().Parent() : nullptr;
    for (const GameObject* object = &GetGameObject(); object != nullptr;
         object = object->Parent()) {
        if (const auto* canvas = object->GetComponent<Canvas>();
            canvas != nullptr && canvas->IsRootCanvas()) {
            // The content moves in its parent's units, which the elements between the canvas
            // and the content may scale.
            const float between = parent != nullptr ? parent->GetTransform().LossyScale().y /
                                                          object->GetTransform().LossyScale().y
                                                    : 1.0f;
            // A canvas at 2 pixels per unit with a scale of 0.5 in between gives 1 pixel per
            // content unit.
            const float pixelsPerUnit = canvas->ScaleFactor() * between;
            return pixelsPerUnit != 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
        }
    }
    return 1.0f;
}

void ScrollRect::OnBeginDrag(Vector2 position) {
    mDragStartPointer = position;
    mDragStartY = mContent != nullptr ? mContent->AnchoredPosition().y : 0.0f;
    mLastY = mDragStartY;
    mDragging = true;
    mVelocity = 0.0f;
    // The player's hand takes over: a drag ends both the fling and the centring.
    mKeepInView = nullptr;
}

void ScrollRect::OnDrag(Vector2 position) {
    if (mContent == nullptr) {
        return;
    }
    // Where the drag would put the content, kept within the scrollable span.
    const float wanted = mDragStartY + (position.y - mDragStartPointer.y) * CanvasUnitsPerPixel();
    // The target is counted from where the drag began, not from the last event, so a pointer that
    // ran past an end must come back by as much before the content follows.
    MoveContent(wanted - mContent->AnchoredPosition().y);
}

void ScrollRect::OnEndDrag(Vector2 position) {
    OnDrag(position);
    // The velocity is left as measured, and the next Update carries it on as a fling.
    mDragging = false;
}

void ScrollRect::OnScroll(float notches) {
    mKeepInView = nullptr;
    mVelocity = 0.0f;
    // Turned away from the player, the wheel brings what is above into view.
    MoveContent(-notches * mScrollSensitivity);
}

void ScrollRect::ShowKeptInView() {
    const RectTransform& viewport =
        mViewport != nullptr ? *mViewport : EnsureRectTransform(GetGameObject());
    const Rect view = viewport.GetRect();
    const Rect target = mKeepInView->GetRect();
    const float targetCentre = PivotYIn(*mKeepInView, viewport) + target.y + target.height * 0.5f;
    // A target centre below the viewport's gives a positive raise. Near either end the limit in
    // MoveContent wins and the element stays off centre.
    MoveContent(view.y + view.height * 0.5f - targetCentre);
}

void ScrollRect::Update() {
    if (mContent == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const float y = mContent->AnchoredPosition().y;
    if (mDragging) {
        if (dt > 0.0f) {
            const float speed = (y - mLastY) / dt;
            // At 0.02 seconds a frame this closes a fifth of the gap to the latest speed, so one
            // jerky frame does not set the fling, and a finger held still lets the speed fade
            // before release.
            mVelocity += (speed - mVelocity) * std::min(1.0f, dt * VelocitySmoothing);
        }
        mLastY = y;
        return;
    }
    if (mKeepInView != nullptr) {
        ShowKeptInView();
        return;
    }
    if (mVelocity == 0.0f) {
        return;
    }
    // The power makes the slowing independent of the frame rate: two steps of half a second keep
    // as much as one of a full second.
    mVelocity *= std::pow(DecelerationRate, dt);
    // Moving less than half of this step is taken as having hit an end: 12 units asked with 3 left
    // stops the list.
    const float step = mVelocity * dt;
    // At either end the list stops dead.
    if (std::abs(mVelocity) < StopSpeed || std::abs(MoveContent(step)) < std::abs(step) * 0.5f) {
        mVelocity = 0.0f;
    }
}

void ScrollRect::OnDisable() {
    mDragging = false;
    // The kept element is not cleared, so centring goes on once updates resume.
    mVelocity = 0.0f;
}

void ScrollRect::OnCloned(const CloneMap& map) {
    mContent = map.Map(mContent);
    mViewport = map.Map(mViewport);
    mKeepInView = map.Map(const_cast<RectTransform*>(mKeepInView));
}

}  // namespace Engine
