/*
 * Turns fresh key presses into clicks on the controls it was given, testing the three shortcuts
 * independently, so two keys in one frame can press two controls.
 */
#include "prefabs/game/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Prefabs::Main {
namespace {

using Engine::Input;
using Engine::KeyCode;

// Whether the player could press the control now.
bool IsPressable(const Engine::Selectable* control) {
    // The null test comes first, so a shortcut whose control was not assigned does nothing.
    return control != nullptr && control->GetGameObject().ActiveInHierarchy() &&
           control->IsInteractable();
}

}  // namespace

void KeyboardShortcuts::Update() {
    if (!Input::AreShortcutsFree()) {
        return;
    }
    // Both keys in one frame still give a single click.
    if ((Input::GetKeyDown(KeyCode::U) || Input::GetKeyDown(KeyCode::Backspace)) &&
        IsPressable(Undo)) {
        Undo->OnPointerClick();
    }
    if (Input::GetKeyDown(KeyCode::Escape) && IsPressable(Cancel)) {
        Cancel->OnPointerClick();
    }
    if (Input::GetKeyDown(KeyCode::M) && IsPressable(Sound)) {
        Sound->OnPointerClick();
    }
}

}  // namespace Prefabs::Main
