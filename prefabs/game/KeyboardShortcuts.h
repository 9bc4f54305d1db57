#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Prefabs::Main {

// The desktop's (and the browser's) keys for the game screen's buttons: U or Backspace presses
// Undo, Escape presses Cancel, M flips the sound switch. A key presses its control as a click
// would, so the control's own handler runs with its sound and events; a control that is not on
// screen or not interactable ignores its key, and every key goes to a text field that has the
// keyboard. (The arrows and W, A, S, D swipe through the
// board's drag input.)
class KeyboardShortcuts final : public Engine::Behaviour {
public:
    Engine::Button* Undo = nullptr;
    Engine::Button* Cancel = nullptr;
    Engine::Toggle* Sound = nullptr;

    KeyboardShortcuts() = default;
    KeyboardShortcuts(const KeyboardShortcuts&) = delete;

protected:
    void Update() override;
};

}  // namespace Prefabs::Main
