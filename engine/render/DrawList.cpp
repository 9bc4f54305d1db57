/*
 * Flattens the tree of scene objects into a list of draw items in painting order. Build starts a
 * depth-first walk at each root with the main camera's view, and every active object works on its
 * own copy of its parent's state, so transform, canvas, fading and masks pass down to children but
 * not across to siblings. Items are numbered as the walk meets them, and the sort at the end uses
 * that number to settle ties. The items point at the components without owning them, so the list
 * has to be rebuilt once objects have gone.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

struct DrawList::WalkState {
    // The object's local space to clip space; children compose onto it.
    Affine toClip;
    // The object's own layout rectangle (UI) or an empty one at its origin.
    Rect rect;
    // False where nothing can be seen: world objects without a main camera.
    bool visible = true;
    const Canvas* canvas = nullptr;
    // Coarse sort key: 0 for the world and for canvases seen through a camera, 1 for overlay
    // canvases, which therefore come later in the list.
    int bucket = 0;
    int order = 0;
    float alpha = 1.0f;
    // Sprite groups above, multiplied.
    float spriteAlpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    // No value means unclipped; masks that do not overlap give an empty rectangle instead, which
    // is a different thing.
    std::optional<Rect> clip;
};

namespace {

// The offset is added to the position, so it counts in the parent's space and is not turned or
// scaled by the object's own rotation and scale. Depth (z) plays no part.
Affine LocalAffine(const Transform& transform, Vector2 extraOffset) {
    const Vector3 position = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    return Affine::FromTrs({position.x + extraOffset.x, position.y + extraOffset.y},
                           transform.LocalRotationZ(), {scale.x, scale.y});
}

// Takes all four corners because rotation can make any of them the outermost. The result is
// axis-aligned, so a rotated mask clips to its bounding box: a unit square turned by 45 degrees
// gives a box about 1.41 wide.
Rect ClipBounds(const Affine& toClip, const Rect& rect) {
    const Vector2 corners[4] = {toClip.Apply(rect.Min()), toClip.Apply({rect.XMax(), rect.y}),
                                toClip.Apply({rect.XMax(), rect.YMax()}),
                                toClip.Apply({rect.x, rect.YMax()})};
    return ExtentOf(corners).ToRect();
}

// Rectangles that do not meet give size zero, not a negative one: spans 0 to 2 and 5 to 6 give x0
// = 5 and x1 = 2, and the width is held at 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Treats a disabled component like a missing one, so callers need a single null check.
template <class T>
T* Enabled(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component != nullptr && component->Enabled() ? component : nullptr;
}

}  // namespace

void DrawList::Build(int screenWidth, int screenHeight) {
    mItems.clear();
    mSequence = 0;
    // At least one pixel, because Walk divides by both sizes.
    mScreenWidth = std::max(1, screenWidth);
    mScreenHeight = std::max(1, screenHeight);
    WalkState world;
    if (const Camera* camera = Camera::Main()) {
        world.toClip = camera->WorldToClip();
    } else {
        // The walk still goes on without a camera: a screen-space canvas further down turns
        // visibility back on for its subtree.
        world.visible = false;
    }
    for (std::size_t i = 0; i < Scene::RootCount(); ++i) {
        Walk(*Scene::Root(i), world);
    }
    // Sequence numbers differ between items, so equal bucket and order fall back to hierarchy
    // order, and the order of the list is fully determined.
    std::stable_sort(mItems.begin(), mItems.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.bucket != b.bucket) {
            return a.bucket < b.bucket;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });
}

void DrawList::Walk(const GameObject& object, const WalkState& parent) {
    // Checking the object's own flag is enough: returning here also skips its children, so nothing
    // below an inactive parent is reached.
    if (!object.ActiveSelf()) {
        return;
    }
    WalkState state = parent;
    const Transform& transform = object.GetTransform();
    const Canvas* canvas = Enabled<Canvas>(object);
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();

    // Only an outermost canvas sets up a new space here. A nested one takes the next branch and is
    // laid out like any other element of its parent canvas.
    if (canvas != nullptr && parent.canvas == nullptr) {
        state.canvas = canvas;
        state.order = canvas->SortingOrder();
        if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
            state.toClip = parent.toClip * LocalAffine(transform, {});
            state.rect = rectTransform != nullptr ? rectTransform->GetRect() : Rect{};
            state.bucket = 0;
        } else {
            // Canvas units → pixels → clip space, with the canvas centred on the screen.
            const float scale = canvas->ScaleFactor();
            const Rect screen = canvas->ScreenRect();
            const auto width = static_cast<float>(mScreenWidth);
            const auto height = static_cast<float>(mScreenHeight);
            // Applied from right to left. With a 1920 pixel wide screen, scale 2 and a screen
            // rectangle from -480 to 480, x = 480 becomes 960, then 1920 pixels, then 2, then 1,
            // the right edge; x = -480 ends at -1. Neither the parent's nor the canvas's own
            // transform enters.
            state.toClip = Affine::Translate(-1.0f, -1.0f) *
                           Affine::Scale(2.0f / width, 2.0f / height) *
                           Affine::Scale(scale, scale) * Affine::Translate(-screen.x, -screen.y);
            state.rect = screen;
            state.visible = true;
            // A canvas meant for a camera but without one is treated as an overlay.
            const bool overlay = canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ||
                                 canvas->WorldCamera() == nullptr;
            state.bucket = overlay ? 1 : 0;
        }
    } else if (rectTransform != nullptr && parent.canvas != nullptr) {
        Vector2 pivotPosition;
        rectTransform->Place(parent.rect, pivotPosition, state.rect);
        state.toClip = parent.toClip * LocalAffine(transform, pivotPosition);
        if (canvas != nullptr) {
            state.canvas = canvas;
            // The bucket stays that of the outermost canvas; a nested canvas can change only the
            // order within it.
            if (canvas->OverrideSorting()) {
                state.order = canvas->SortingOrder();
            }
        }
    } else {
        // Plain objects, and layout objects outside a canvas, just follow their transform. The
        // empty rectangle is also what UI elements directly below them are placed in.
        state.toClip = parent.toClip * LocalAffine(transform, {});
        state.rect = {};
    }

    if (const auto* group = Enabled<CanvasGroup>(object)) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. The two flags can only go from
        // true to false on the way down; a child group cannot switch them back on.
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        state.interactable = state.interactable && group->Interactable();
    }
    if (const auto* group = Enabled<SpriteGroup>(object)) {
        state.spriteAlpha *= group->Alpha();
    }
    // Has to follow the placement above, since it needs this object's final transform and
    // rectangle. It precedes the items below, so the mask also applies to graphics on the masking
    // object itself.
    if (state.canvas != nullptr && Enabled<RectMask2D>(object) != nullptr) {
        const Rect bounds = ClipBounds(state.toClip, state.rect);
        state.clip = parent.clip ? Intersect(*parent.clip, bounds) : bounds;
    }

    // Most objects draw nothing themselves: one remembered lookup passes them by.
    if (state.visible && object.GetComponent<Renderable>() != nullptr) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* renderable = dynamic_cast<Renderable*>(&object.ComponentAt(i));
            if (renderable == nullptr || !renderable->Enabled()) {
                continue;
            }
            DrawItem item;
            item.renderable = renderable;
            item.context = {state.toClip, state.rect, state.alpha};
            // A graphic skipped just below still uses up a number; gaps do no harm, as numbers are
            // only compared.
            item.sequence = mSequence++;
            if (renderable->IsCanvasGraphic()) {
                if (state.canvas == nullptr) {
                    continue;  // a UI graphic outside any canvas has no layout to draw in
                }
                item.canvas = state.canvas;
                item.bucket = state.bucket;
                item.order = state.order;
                item.clip = state.clip;
                item.blocksRaycasts = state.blocksRaycasts;
                item.interactable = state.interactable;
            } else {
                item.context.alpha = state.spriteAlpha;  // canvas groups fade UI graphics only
                // The clip is not copied here, so masks leave sprites under a canvas uncut.
                item.bucket = state.canvas != nullptr ? state.bucket : 0;
                item.order = renderable->SortingOrder();
            }
            mItems.push_back(item);
        }
    }
    // Children come after the object's own items and so are drawn over them when bucket and order
    // are equal.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(*object.Child(i), state);
    }
}

}  // namespace Engine
