#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// What a backend (or a test) reports between two frames. Positions are screen pixels with the
// origin at the bottom left.
struct MouseButtonEvent {
    int button = 0;
    bool pressed = false;
};
struct MouseMoveEvent {
    Vector2 position;
};
// Phase is Began, Moved, Ended or Canceled; Stationary is derived by the frame.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};
// The keys the game and its text fields react to. The letters are the game's shortcuts (W, A,
// S, D swipe; U undoes; M switches the sound); F12 opens the developer screen.
enum class KeyCode {
    Backspace,
    Return,
    Escape,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Space,
    F12,
    W,
    A,
    S,
    D,
    U,
    M,
};
constexpr int KeyCodeCount = 17;
struct KeyEvent {
    KeyCode key = KeyCode::Return;
    bool pressed = false;
};
// Text typed (UTF-8), after the platform's keyboard layout and input method.
struct TextInputEvent {
    std::string text;
};
// The mouse wheel (or a touchpad's two-finger scroll), in notches: positive when turned away from
// the player, which moves a list's content down to show what is above.
struct MouseWheelEvent {
    float delta = 0.0f;
};
using InputEvent = std::variant<MouseButtonEvent, MouseMoveEvent, TouchEvent, KeyEvent,
                                TextInputEvent, MouseWheelEvent>;

// The pointer state of the current frame: touches with phases, and mouse buttons with the
// pressed-this-frame and released-this-frame edges.
class Input {
public:
    static constexpr int MouseButtonCount = 3;

    static int TouchCount();
    static Touch GetTouch(int index);

    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The wheel's notches this frame.
    static float MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    // Text typed this frame.
    static const std::string& InputString();
    // A text field asks for text input (the on-screen keyboard, the input method) while it has
    // focus; backends read this once per frame.
    static void SetTextInputWanted(bool wanted);
    static bool IsTextInputWanted();

    // A full-screen overlay (an advertisement) takes the keyboard while it is shown: keys and
    // typed text read as nothing until every capture is released. Captures nest.
    static void CaptureKeys();
    static void ReleaseKeys();
    static bool AreKeysCaptured();
    // The game's one-key shortcuts (the swipes, Undo, Cancel, the sound switch) belong to the
    // keyboard only while no text field has it (this frame or the last, so the key that ends
    // the editing is the field's too) and no screen over the game holds them (the developer
    // screen). Holds nest.
    static void HoldShortcuts();
    static void ReleaseShortcuts();
    static bool AreShortcutsFree();

    // The runtime calls this at the start of every frame, before the backend applies events:
    // finished touches go, fresh ones become stationary, the mouse edges clear.
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    // True once any event (a move of the mouse too) was applied since BeginFrame.
    static bool HadEventThisFrame();
    static void Reset();
    // Told of every event Apply takes, before it is applied (a recording keeps them); empty
    // for none.
    using Observer = std::function<void(const InputEvent& event)>;
    static void SetObserver(Observer observer);
};

}  // namespace Engine
