/*
 * Turns anchors, pivot, anchored position and size delta into rectangles. The offset methods are a
 * second view of position and size and store nothing of their own. Place lays out one level, and
 * GetRect chains it through the parents, up to a screen-space root canvas if there is one. Nothing
 * is cached, so a changed ancestor shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

Vector2 RectTransform::OffsetMin() const {
    return {mAnchoredPosition.x - mSizeDelta.x * mPivot.x,
            mAnchoredPosition.y - mSizeDelta.y * mPivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {mAnchoredPosition.x + mSizeDelta.x * (1.0f - mPivot.x),
            mAnchoredPosition.y + mSizeDelta.y * (1.0f - mPivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 max = OffsetMax();
    // The opposite corner stays put. In x, position 10, size 100 and pivot 0.5 give corners -40
    // and 60; moving the lower one to -20 gives size 80 and position 20, with the upper still at
    // 60.
    mSizeDelta = {max.x - offset.x, max.y - offset.y};
    mAnchoredPosition = {offset.x + mSizeDelta.x * mPivot.x, offset.y + mSizeDelta.y * mPivot.y};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 min = OffsetMin();
    mSizeDelta = {offset.x - min.x, offset.y - min.y};
    mAnchoredPosition = {min.x + mSizeDelta.x * mPivot.x, min.y + mSizeDelta.y * mPivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    mAnchorMin = {0.0f, 0.0f};
    mAnchorMax = {1.0f, 1.0f};
    SetOffsetMin({left, bottom});
    // Insets point inwards but the upper offset points outwards, hence the signs. Left 10 and
    // right 30 in a parent 800 wide give a size delta of -40 and a width of 760.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(const Rect& parentRect, Vector2& pivotPosition, Rect& rect) const {
    const Vector2 anchorMin{parentRect.x + mAnchorMin.x * parentRect.width,
                            parentRect.y + mAnchorMin.y * parentRect.height};
    const Vector2 anchorMax{parentRect.x + mAnchorMax.x * parentRect.width,
                            parentRect.y + mAnchorMax.y * parentRect.height};
    const Vector2 size{anchorMax.x - anchorMin.x + mSizeDelta.x,
                       anchorMax.y - anchorMin.y + mSizeDelta.y};
    // The object's local position is left out here; ScrollRect adds it itself.
    pivotPosition = {anchorMin.x + (anchorMax.x - anchorMin.x) * mPivot.x + mAnchoredPosition.x,
                     anchorMin.y + (anchorMax.y - anchorMin.y) * mPivot.y + mAnchoredPosition.y};
    rect = {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    GameObject& object = GetGameObject();
    // The screen decides this rectangle, so the layout fields are ignored and the recursion ends.
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->IsRootCanvas() &&
        canvas->GetRenderMode() != RenderMode::WorldSpace) {
        return canvas->ScreenRect();
    }
    Rect parentRect;
    if (const GameObject* parent = object.Parent(); parent != nullptr) {
        if (const auto* parentRectTransform = parent->GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->GetRect();
        }
    }
    Vector2 pivotPosition;
    Rect rect;
    Place(parentRect, pivotPosition, rect);
    return rect;
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

}  // namespace Engine
