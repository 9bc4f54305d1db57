#pragma once

#include "engine/render/DrawList.h"

namespace Engine {

class Camera;

enum class RenderMode {
    // Laid out in screen pixels and drawn over everything else.
    ScreenSpaceOverlay,
    // Laid out in screen pixels, sorted among the camera's sprites by sorting order; without a
    // camera it behaves as an overlay.
    ScreenSpaceCamera,
    // A rectangle in the world, seen through the main camera.
    WorldSpace,
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a tree of UI elements. A root canvas in a screen mode fills the screen; its
// units are screen pixels divided by the scale factor. A nested canvas draws with its parent
// canvas unless it overrides sorting, in which case it takes its own sorting order. A root
// canvas lays out the drawables of its tree for the renderer.
class Canvas : public DrawLayout {
public:
    RenderMode GetRenderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode) { mRenderMode = mode; }
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool value) { mOverrideSorting = value; }
    Camera* WorldCamera() const { return mWorldCamera; }
    void SetWorldCamera(Camera* camera) { mWorldCamera = camera; }

    // Scaling of a root canvas: a constant factor, or the factor that fits the reference
    // resolution to the screen, matching width (0) or height (1) or a blend between.
    CanvasScaleMode ScaleMode() const { return mScaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { mScaleMode = mode; }
    void SetConstantScaleFactor(float factor) { mConstantScale = factor; }
    void SetReferenceResolution(Vector2 resolution) { mReferenceResolution = resolution; }
    void SetMatchWidthOrHeight(float match) { mMatch = match; }
    float ScaleFactor() const;
    // The factor a ScaleWithScreenSize canvas of that reference resolution and match has on the
    // screen now.
    static float ScreenSizeScale(Vector2 referenceResolution, float match);

    // The top-most canvas of the hierarchy this one is in (itself when none is above).
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // A nested canvas draws at its own order only when it overrides sorting.
    int EffectiveSortingOrder() const;
    // A root screen canvas's rectangle in canvas units, centred on its pivot.
    Rect ScreenRect() const;

    void LayOut(DrawList& list, const DrawWalk& parent) const override;

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    Camera* mWorldCamera = nullptr;
    CanvasScaleMode mScaleMode = CanvasScaleMode::ConstantPixelSize;
    float mConstantScale = 1.0f;
    Vector2 mReferenceResolution{1080.0f, 1920.0f};
    float mMatch = 0.0f;
};

// Fades every UI graphic below it (alpha multiplies down nested groups) and can make the
// elements below ignore the pointer or refuse interaction.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool value) { mInteractable = value; }
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { mBlocksRaycasts = value; }

private:
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
};

// Clips the UI graphics below it to its own rectangle (drawing and pointer hits alike).
class RectMask2D : public Behaviour {};

}  // namespace Engine
