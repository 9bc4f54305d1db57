#pragma once

#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A vertical scroll view: the content (a child of the viewport, usually taller than it) moves
// up and down inside the viewport, by dragging or by setting the normalised position (0 shows
// the bottom of the content, 1 its top). The content never leaves the viewport's span.
class ScrollRect : public DragTarget {
public:
    RectTransform* Content() const { return mContent; }
    void SetContent(RectTransform* content) { mContent = content; }
    // Null means the scroll view's own rectangle.
    RectTransform* Viewport() const { return mViewport; }
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }

    // 0 … 1; 1 when the content fits in the viewport.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    UiEvent<float>& OnValueChanged() { return mOnValueChanged; }

    void OnBeginDrag(Vector2 position) override;
    void OnDrag(Vector2 position) override;
    void OnEndDrag(Vector2 position) override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    // How far the content can move (content height − viewport height, at least 0) and how far
    // its bottom sits below the viewport's bottom now.
    void Measure(float& range, float& below) const;
    float CanvasUnitsPerPixel() const;

    RectTransform* mContent = nullptr;
    RectTransform* mViewport = nullptr;
    Vector2 mDragStartPointer;
    float mDragStartY = 0.0f;
    UiEvent<float> mOnValueChanged;
};

}  // namespace Engine
