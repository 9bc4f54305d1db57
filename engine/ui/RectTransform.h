#pragma once

#include "engine/render/Affine.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

// The layout rectangle of a UI element inside its parent's: anchors (normalised corners of the
// parent's rectangle), size delta (size beyond the anchors' span), pivot (normalised point of
// this rectangle that sits at the anchored position) and anchored position (the pivot's offset
// from the anchors' reference point). The object's transform applies on top: its local position
// adds to the anchored position, its rotation and scale turn and scale around the pivot, so
// animators move UI the same way as sprites.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return mAnchorMin; }
    void SetAnchorMin(Vector2 anchor) { mAnchorMin = anchor; }
    Vector2 AnchorMax() const { return mAnchorMax; }
    void SetAnchorMax(Vector2 anchor) { mAnchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        mAnchorMin = min;
        mAnchorMax = max;
    }
    Vector2 Pivot() const { return mPivot; }
    void SetPivot(Vector2 pivot) { mPivot = pivot; }
    Vector2 AnchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { mAnchoredPosition = position; }
    Vector2 SizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vector2 size) { mSizeDelta = size; }

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Stretches over the whole parent with the given insets.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // This element's rectangle in its own space (origin at the pivot), from the current layout
    // of its parents.
    Rect GetRect() const;
    // Where the pivot lands in a parent rectangle, and this element's own rectangle there.
    void Place(const Rect& parentRect, Vector2& pivotPosition, Rect& rect) const;

private:
    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mAnchoredPosition{};
    Vector2 mSizeDelta{100.0f, 100.0f};
};

// The rectangle transform of an object, added when it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace Engine
