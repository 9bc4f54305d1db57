/*
 * Turns mouse and touch input into press, drag, click, scroll and focus calls on UI targets.
 * Process reads one pointer a frame, finds the graphic under it with Raycast, and climbs from
 * there to the nearest live target with FindAbove. What a press began is kept in one shared State
 * until the release, so later frames go to the same targets wherever the pointer moves. Raycast
 * and ScreenCentre rebuild the draw list on each call, so they see the layout of that moment.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// Movement in pixels before a press becomes a drag (and stops being a click).
constexpr float DragThreshold = 10.0f;

struct Pointer {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;
};

// Lives across frames. The target pointers are borrowed, and Process checks them with IsLive
// before it handles new input.
struct State {
    bool taken = false;
    // Delays clearing taken by one Process call, so the frame of the release still counts as the
    // UI's.
    bool releasedLastFrame = false;
    PointerTarget* pressTarget = nullptr;
    DragTarget* dragTarget = nullptr;
    bool dragging = false;
    Vector2 pressPosition;
    PointerTarget* selected = nullptr;
    DrawList raycastList;
};

State& GetState() {
    static State state;
    return state;
}

// The first finger when there is one, else the left mouse button.
Pointer ReadPointer() {
    Pointer pointer;
    if (Input::TouchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        pointer.position = touch.position;
        pointer.down = touch.phase == TouchPhase::Began;
        pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger that has just landed is both down and held, and a lifted one is only up.
        pointer.held = !pointer.up;
        return pointer;
    }
    pointer.position = Input::MousePosition();
    pointer.down = Input::GetMouseButtonDown(0);
    pointer.up = Input::GetMouseButtonUp(0);
    pointer.held = Input::GetMouseButton(0);
    return pointer;
}

bool IsLive(const Behaviour* behaviour) {
    return behaviour != nullptr && behaviour->IsActiveAndEnabled();
}

// Starts at the graphic's own object and returns the first live component of type T, so a disabled
// one is passed over in favour of one further up.
template <class T>
T* FindAbove(const Graphic* graphic) {
    for (const GameObject* object = &graphic->GetGameObject(); object != nullptr;
         object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            if (auto* found = dynamic_cast<T*>(&object->ComponentAt(i)); IsLive(found)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::Raycast(Vector2 screenPosition) {
    State& state = GetState();
    state.raycastList.Build(Screen::Width(), Screen::Height());
    // Pixels to clip space, where the screen spans -1 to 1: x = 270 on a 1080 wide screen becomes
    // -0.5.
    const Vector2 clip{screenPosition.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f,
                       screenPosition.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f};
    const auto& items = state.raycastList.Items();
    // Later items are drawn over earlier ones, so the search runs from the back and the first hit
    // is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->renderable);
        if (graphic == nullptr || !graphic->RaycastTarget() || !it->blocksRaycasts) {
            continue;
        }
        // The mask rectangle is kept in clip space, so it is tested before the point is taken into
        // local space.
        if (it->clip && !it->clip->Contains(clip)) {
            continue;
        }
        // An element scaled to zero on an axis has no inverse transform and no area to hit.
        if (it->context.toClip.Determinant() == 0.0f) {
            continue;
        }
        // Testing in the element's own space keeps the hit exact for rotated and scaled
        // rectangles.
        const Vector2 local = it->context.toClip.Inverse().Apply(clip);
        if (it->context.rect.Contains(local)) {
            return graphic;
        }
    }
    return nullptr;
}

std::optional<Vector2> EventSystem::ScreenCentre(const Graphic& graphic) {
    State& state = GetState();
    state.raycastList.Build(Screen::Width(), Screen::Height());
    for (const auto& item : state.raycastList.Items()) {
        if (item.renderable != &graphic) {
            continue;
        }
        // The reverse of Raycast's mapping: a clip x of -0.5 on a 1080 wide screen returns to
        // pixel 270.
        const Vector2 clip = item.context.toClip.Apply(item.context.rect.Center());
        return Vector2{(clip.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
                       (clip.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height())};
    }
    return std::nullopt;
}

bool EventSystem::IsPointerTaken() {
    return GetState().taken;
}

PointerTarget* EventSystem::Selected() {
    return GetState().selected;
}

void EventSystem::SetSelected(PointerTarget* target) {
    State& state = GetState();
    if (state.selected == target) {
        return;
    }
    PointerTarget* previous = state.selected;
    // Stored before the callbacks run, so a handler that asks Selected() already gets the new
    // target.
    state.selected = target;
    if (previous != nullptr) {
        previous->OnDeselect();
    }
    if (target != nullptr) {
        target->OnSelect();
    }
}

void EventSystem::Process() {
    State& state = GetState();
    if (state.releasedLastFrame) {
        state.releasedLastFrame = false;
        state.taken = false;
    }
    // Targets that went away since the last frame are dropped, not called.
    if (state.pressTarget != nullptr && !IsLive(state.pressTarget)) {
        state.pressTarget = nullptr;
    }
    if (state.dragTarget != nullptr && !IsLive(state.dragTarget)) {
        state.dragTarget = nullptr;
        state.dragging = false;
    }
    if (state.selected != nullptr && !IsLive(state.selected)) {
        state.selected = nullptr;
    }

    if (const float notches = Input::MouseScrollDelta(); notches != 0.0f) {
        // The wheel follows the mouse position even while a finger supplies the press.
        Graphic* hit = Raycast(Input::MousePosition());
        if (DragTarget* target = hit != nullptr ? FindAbove<DragTarget>(hit) : nullptr) {
            target->OnScroll(notches);
        }
    }

    const Pointer pointer = ReadPointer();
    if (pointer.down) {
        Graphic* hit = Raycast(pointer.position);
        // A graphic with no target above it still claims the press.
        state.taken = hit != nullptr;
        state.pressPosition = pointer.position;
        state.dragging = false;
        state.pressTarget = hit != nullptr ? FindAbove<PointerTarget>(hit) : nullptr;
        state.dragTarget = hit != nullptr ? FindAbove<DragTarget>(hit) : nullptr;
        // A target that refuses interaction swallows the press without passing it to one further
        // up. The drag target stays, so a drag can still start on a disabled button.
        if (state.pressTarget != nullptr && !state.pressTarget->IsInteractable()) {
            state.pressTarget = nullptr;
        }
        // A press on nothing, or on a refusing target, passes null here and clears the focus.
        SetSelected(state.pressTarget);
        if (state.pressTarget != nullptr) {
            state.pressTarget->OnPointerDown(pointer.position);
        }
    }
    // The release frame is included, so a quick flick that first passes the threshold on release
    // still gets begin, drag and end in order.
    if (state.dragTarget != nullptr && (pointer.held || pointer.up)) {
        if (!state.dragging &&
            Vector2::Distance(pointer.position, state.pressPosition) > DragThreshold) {
            // The distance must exceed 10: a move of (6, 8) is exactly 10 and stays a click, while
            // (7, 8) is about 10.6 and starts a drag. The drag begins at the press position, so
            // the movement spent reaching the threshold isn't lost.
            state.dragging = true;
            state.dragTarget->OnBeginDrag(state.pressPosition);
        }
        if (state.dragging) {
            state.dragTarget->OnDrag(pointer.position);
        }
    }
    if (pointer.up) {
        if (state.dragging && state.dragTarget != nullptr) {
            state.dragTarget->OnEndDrag(pointer.position);
        }
        if (PointerTarget* target = state.pressTarget) {
            target->OnPointerUp(pointer.position);
            // Cast again after OnPointerUp, because that handler may have changed the UI. A click
            // needs the same target under the pointer, no drag, and a target still live and
            // interactable.
            Graphic* hit = Raycast(pointer.position);
            const bool over = hit != nullptr && FindAbove<PointerTarget>(hit) == target;
            if (over && !state.dragging && IsLive(target) && target->IsInteractable()) {
                target->OnPointerClick();
            }
        }
        state.pressTarget = nullptr;
        state.dragTarget = nullptr;
        state.dragging = false;
        state.releasedLastFrame = true;
    }
}

// Drops the state silently: no OnDeselect, OnPointerUp or OnEndDrag is called.
void EventSystem::Reset() {
    State& state = GetState();
    state.taken = false;
    state.releasedLastFrame = false;
    state.pressTarget = nullptr;
    state.dragTarget = nullptr;
    state.dragging = false;
    state.selected = nullptr;
}

}  // namespace Engine
