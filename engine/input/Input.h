#pragma once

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
using InputEvent = std::variant<MouseButtonEvent, MouseMoveEvent, TouchEvent>;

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

    // The runtime calls this at the start of every frame, before the backend applies events:
    // finished touches go, fresh ones become stationary, the mouse edges clear.
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    static void Reset();
};

}  // namespace Engine
