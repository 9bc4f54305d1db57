#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Engine {

class Graphic;
class PointerTarget;

// Routes the pointer to the UI once per frame, before the behaviours update. A press goes to
// the topmost UI graphic under it (a raycast target that is active, enabled, not blocked by a
// canvas group and not clipped away), and from there to the nearest pointer target above that
// graphic: a button clicks when the press is released over it again, a toggle flips, a field
// takes focus, a scroll view drags. The mouse wheel goes to the scroll view under the mouse. A
// press that landed on UI belongs to the UI from the press to the release: IsPointerTaken()
// tells the board to leave it alone.
class EventSystem {
public:
    // The runtime's stage.
    static void Process();

    // True while the current press (including its release frame) began over a UI graphic.
    static bool IsPointerTaken();
    // The topmost raycast target under a screen point, now.
    static Graphic* Raycast(Vector2 screenPosition);
    static bool IsPointerOverUi(Vector2 screenPosition) {
        return Raycast(screenPosition) != nullptr;
    }
    // Where the graphic's centre is drawn on screen, in pixels; none when it is not drawn. For
    // a bot or a test that presses a button as a player would.
    static std::optional<Vector2> ScreenCentre(const Graphic& graphic);

    // The element with keyboard focus; selecting another one deselects it first.
    static PointerTarget* Selected();
    static void SetSelected(PointerTarget* target);

    // Forgets presses and focus; for tests and a new run.
    static void Reset();
};

}  // namespace Engine
