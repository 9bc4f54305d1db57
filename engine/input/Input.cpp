#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace Engine {
namespace {

struct MouseButton {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    std::vector<Touch> touches;
    Vector2 mousePosition;
    std::array<MouseButton, Input::MouseButtonCount> buttons{};
};

State gState;

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

Touch* FindTouch(int fingerId) {
    for (auto& touch : gState.touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void ApplyEvent(const MouseButtonEvent& event) {
    if (!ValidButton(event.button)) {
        return;
    }
    auto& button = gState.buttons[static_cast<std::size_t>(event.button)];
    if (event.pressed && !button.held) {
        button.held = true;
        button.down = true;
    } else if (!event.pressed && button.held) {
        button.held = false;
        button.up = true;
    }
}

void ApplyEvent(const MouseMoveEvent& event) { gState.mousePosition = event.position; }

void ApplyEvent(const TouchEvent& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (event.phase == TouchPhase::Began) {
        if (touch == nullptr) {
            gState.touches.push_back({event.fingerId, event.position, TouchPhase::Began});
        }
        return;
    }
    if (touch == nullptr) {
        return;
    }
    touch->position = event.position;
    if (event.phase == TouchPhase::Moved) {
        // A touch that began this frame is still beginning, however far it went.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
    } else if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
        touch->phase = event.phase;
    }
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(gState.touches.size()); }

Touch Input::GetTouch(int index) {
    assert(index >= 0 && index < TouchCount());
    return gState.touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() { return gState.mousePosition; }

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].up;
}

void Input::BeginFrame() {
    std::erase_if(gState.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (auto& touch : gState.touches) {
        touch.phase = TouchPhase::Stationary;
    }
    for (auto& button : gState.buttons) {
        button.down = false;
        button.up = false;
    }
}

void Input::Apply(const InputEvent& event) {
    std::visit([](const auto& e) { ApplyEvent(e); }, event);
}

void Input::Reset() { gState = State{}; }

}  // namespace Engine
