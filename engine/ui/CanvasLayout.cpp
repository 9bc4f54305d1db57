#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// What the walk of a canvas's tree carries from an object to its children.
struct LayoutState {
    // The object's local space to clip space; children compose onto it.
    Affine toClip;
    // The object's own layout rectangle, or an empty one at its origin.
    Rect rect;
    bool visible = true;
    float alpha = 1.0f;
    // Sprite groups above, multiplied: they fade the sprites inside a canvas too.
    float spriteAlpha = 1.0f;
    DrawPlace place;
};

Rect ClipBounds(const Affine& toClip, const Rect& rect) {
    const Vector2 corners[4] = {toClip.Apply(rect.Min()), toClip.Apply({rect.XMax(), rect.y}),
                                toClip.Apply({rect.XMax(), rect.YMax()}),
                                toClip.Apply({rect.x, rect.YMax()})};
    return ExtentOf(corners).ToRect();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
T* EnabledOn(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component != nullptr && component->Enabled() ? component : nullptr;
}

void Group(const GameObject& object, LayoutState& state) {
    if (const auto* group = EnabledOn<CanvasGroup>(object)) {
        state.alpha *= group->Alpha();
        state.place.blocksRaycasts = state.place.blocksRaycasts && group->BlocksRaycasts();
        state.place.interactable = state.place.interactable && group->Interactable();
    }
}

// Canvas groups fade and block below them wherever they sit, above the canvas too.
LayoutState GroupsAbove(const GameObject& object) {
    LayoutState state;
    for (const GameObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
        Group(*above, state);
    }
    return state;
}

void Walk(DrawList& list, const GameObject& object, const LayoutState& parent);

// Once the object is placed: its group and mask, its drawables, then its children inside it.
void AddPlaced(DrawList& list, const GameObject& object, LayoutState& state) {
    Group(object, state);
    state.spriteAlpha = DrawList::SpriteAlphaAt(object, state.spriteAlpha);
    if (EnabledOn<RectMask2D>(object) != nullptr) {
        const Rect bounds = ClipBounds(state.toClip, state.rect);
        state.place.clip = state.place.clip ? Intersect(*state.place.clip, bounds) : bounds;
    }
    if (state.visible) {
        list.AddDrawablesOf(object, {state.toClip, state.rect, state.alpha}, state.spriteAlpha,
                            &state.place);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(list, *object.Child(i), state);
    }
}

// Places the object inside its parent's rectangle, then its children inside its own.
void Walk(DrawList& list, const GameObject& object, const LayoutState& parent) {
    if (!object.ActiveSelf()) {
        return;
    }
    LayoutState state = parent;
    const Transform& transform = object.GetTransform();
    if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        Vector2 pivotPosition;
        rectTransform->Place(parent.rect, pivotPosition, state.rect);
        state.toClip = parent.toClip * LocalAffine(transform, pivotPosition);
        const Canvas* nested = EnabledOn<Canvas>(object);
        if (nested != nullptr && nested->OverrideSorting()) {
            state.place.order = nested->SortingOrder();
        }
    } else {
        state.toClip = parent.toClip * LocalAffine(transform);
        state.rect = {};
    }
    AddPlaced(list, object, state);
}

}  // namespace

void Canvas::LayOut(DrawList& list, const DrawWalk& parent) const {
    const GameObject& object = GetGameObject();
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    LayoutState state = GroupsAbove(object);
    state.visible = parent.visible;
    state.spriteAlpha = parent.spriteAlpha;
    state.place.order = SortingOrder();
    if (GetRenderMode() == RenderMode::WorldSpace) {
        state.toClip = parent.toClip * LocalAffine(object.GetTransform());
        state.rect = rectTransform != nullptr ? rectTransform->GetRect() : Rect{};
    } else {
        // Canvas units → pixels → clip space, with the canvas centred on the screen.
        const float scale = ScaleFactor();
        const Rect screen = ScreenRect();
        const auto width = static_cast<float>(list.ScreenWidth());
        const auto height = static_cast<float>(list.ScreenHeight());
        state.toClip = Affine::Translate(-1.0f, -1.0f) *
                       Affine::Scale(2.0f / width, 2.0f / height) * Affine::Scale(scale, scale) *
                       Affine::Translate(-screen.x, -screen.y);
        state.rect = screen;
        state.visible = true;
        const bool overlay =
            GetRenderMode() == RenderMode::ScreenSpaceOverlay || WorldCamera() == nullptr;
        state.place.bucket = overlay ? 1 : 0;
    }
    AddPlaced(list, object, state);
}

}  // namespace Engine
