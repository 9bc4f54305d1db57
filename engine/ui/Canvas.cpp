/*
 * Works out a canvas's scale, its screen rectangle and its sorting order from the live screen size
 * and the parent chain, caching none of them. ScreenRect divides the screen by ScaleFactor, and
 * LayOut multiplies by the same factor, so the two must agree.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::Awake() {
    EnsureRectTransform(GetGameObject());
}

void Canvas::OnCloned(const CloneMap& map) {
    mWorldCamera = map.Map(mWorldCamera);
}

float Canvas::ScaleFactor() const {
    if (mScaleMode == CanvasScaleMode::ConstantPixelSize) {
        // ScreenRect divides by this factor, so zero or a negative value falls back to 1.
        return mConstantScale > 0.0f ? mConstantScale : 1.0f;
    }
    return ScreenSizeScale(mReferenceResolution, mMatch);
}

float Canvas::ScreenSizeScale(Vector2 referenceResolution, float match) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps a 2× wider and 2× shorter screen at the same scale.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    // With a 1080×1920 reference on a 2160×1920 screen the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* object = GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        // No early exit: the last canvas found on the way up is the top-most.
        if (auto* canvas = object->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (mOverrideSorting) {
        return mSortingOrder;
    }
    for (const GameObject* object = GetGameObject().Parent(); object != nullptr;
         object = object->Parent()) {
        if (const auto* canvas = object->GetComponent<Canvas>()) {
            // The nearest canvas above answers by the same rule, so the climb ends at the first
            // one that overrides sorting or at the root.
            return canvas->EffectiveSortingOrder();
        }
    }
    return mSortingOrder;
}

Rect Canvas::ScreenRect() const {
    const float scale = ScaleFactor();
    const float width = static_cast<float>(Screen::Width()) / scale;
    const float height = static_cast<float>(Screen::Height()) / scale;
    // At scale 2, a 1080×1920 screen gives {-270, -480, 540, 960}.
    return {-width * 0.5f, -height * 0.5f, width, height};
}

}  // namespace Engine
