#pragma once

#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A vertical scroll view: the content (a child of the viewport, usually taller than it) moves
// up and down inside the viewport, by dragging, by the mouse wheel or by setting the normalised
// position (0 shows the bottom of the content, 1 its top). The content never leaves the
// viewport's span: it stops at either end. A drag let go while moving carries on and slows
// down, as lists do on a phone.
class ScrollRect : public DragTarget {
public:
    // How much of its speed a flung list keeps after one second.
    static constexpr float DecelerationRate = 0.135f;
    // Content units per notch of the mouse wheel.
    static constexpr float DefaultScrollSensitivity = 60.0f;

    RectTransform* Content() const { return mContent; }
    void SetContent(RectTransform* content) { mContent = content; }
    // Null means the scroll view's own rectangle.
    RectTransform* Viewport() const { return mViewport; }
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }
    void SetScrollSensitivity(float unitsPerNotch) { mScrollSensitivity = unitsPerNotch; }

    // 0 … 1; 1 when the content fits in the viewport.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    UiEvent<float>& OnValueChanged() { return mOnValueChanged; }
    // The content's speed in its units per second (positive while it rises).
    float Velocity() const { return mVelocity; }

    // Keeps the element (inside the content) centred in the viewport, as far as the content
    // can move, every frame until the player scrolls: the content's layout may still change
    // after this call (rows that were just added). Null lets go.
    void KeepInView(const RectTransform* target) { mKeepInView = target; }

    void OnBeginDrag(Vector2 position) override;
    void OnDrag(Vector2 position) override;
    void OnEndDrag(Vector2 position) override;
    void OnScroll(float notches) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    // How far the content can move (content height − viewport height, at least 0) and how far
    // its bottom sits below the viewport's bottom now.
    void Measure(float& range, float& below) const;
    // Raises the content by up to `raise` units (lowers it when negative) within its span;
    // returns how far it went.
    float MoveContent(float raise);
    float CanvasUnitsPerPixel() const;
    void ShowKeptInView();

    RectTransform* mContent = nullptr;
    RectTransform* mViewport = nullptr;
    const RectTransform* mKeepInView = nullptr;
    float mScrollSensitivity = DefaultScrollSensitivity;
    Vector2 mDragStartPointer;
    float mDragStartY = 0.0f;
    bool mDragging = false;
    float mLastY = 0.0f;
    float mVelocity = 0.0f;
    UiEvent<float> mOnValueChanged;
};

}  // namespace Engine
