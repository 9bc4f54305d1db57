/*
 * Turns a stream of input events into state that can be polled during a frame. BeginFrame clears
 * what belonged to the last frame, Apply then folds each event into the one shared gState through
 * the ApplyEvent overload for its type, and the getters read the result. Held flags and positions
 * outlast a frame, while edges, typed text and wheel movement do not. Captures and shortcut holds
 * are counters that filter what is read, not what is recorded.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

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
    // Indexed by the KeyCode's number, so KeyCodeCount has to grow with the enum; events for a key
    // past the end are dropped.
    std::array<MouseButton, KeyCodeCount> keys{};
    std::string typed;
    bool textInputWanted = false;
    // A copy taken by BeginFrame, which lets AreShortcutsFree see a text field that lost its focus
    // during this frame.
    bool textInputWantedAtFrameStart = false;
    int keyCaptures = 0;
    int shortcutHolds = 0;
    float wheel = 0.0f;
    bool hadEvent = false;
};

State gState;
Input::Observer gObserver;

bool ValidButton(int button) {
    return button >= 0 && button < Input::MouseButtonCount;
}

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
    // Only a change of state makes an edge, so a repeated press gives no second down. A press and
    // release within one frame leave held false with both down and up true, and a quick click is
    // still seen.
    if (event.pressed && !button.held) {
        button.held = true;
        button.down = true;
    } else if (!event.pressed && button.held) {
        button.held = false;
        button.up = true;
    }
}

void ApplyEvent(const MouseMoveEvent& event) {
    gState.mousePosition = event.position;
}

void ApplyEvent(const KeyEvent& event) {
    const auto index = static_cast<std::size_t>(event.key);
    // A negative key value turns into a huge index in the cast, so this one comparison covers both
    // ends.
    if (index >= gState.keys.size()) {
        return;
    }
    auto& key = gState.keys[index];
    if (event.pressed && !key.held) {
        key.held = true;
        key.down = true;
    } else if (!event.pressed && key.held) {
        key.held = false;
        key.up = true;
    }
}

void ApplyEvent(const TextInputEvent& event) {
    gState.typed += event.text;
}

void ApplyEvent(const MouseWheelEvent& event) {
    // Several wheel events in a frame add up: 1 and then -0.5 read as 0.5.
    gState.wheel += event.delta;
}

void ApplyEvent(const TouchEvent& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (event.phase == TouchPhase::Began) {
        // A finger has at most one entry, so a second Began for a listed finger changes nothing.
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
        // This replaces even Began: a tap that starts and ends within one frame reads as Ended
        // only. The entry stays listed until the next BeginFrame so that the game can see the end.
        touch->phase = event.phase;
    }
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(gState.touches.size());
}

Touch Input::GetTouch(int index) {
    assert(index >= 0 && index < TouchCount());
    return gState.touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() {
    return gState.mousePosition;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && gState.buttons[static_cast<std::size_t>(button)].up;
}

float Input::MouseScrollDelta() {
    return gState.wheel;
}

bool Input::GetKey(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // Key events are still recorded during a capture, so a key held throughout reads as held again
    // once the last capture is released.
    return !AreKeysCaptured() && index < gState.keys.size() && gState.keys[index].held;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return !AreKeysCaptured() && index < gState.keys.size() && gState.keys[index].down;
}

const std::string& Input::InputString() {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string nothing;
    return AreKeysCaptured() ? nothing : gState.typed;
}

void Input::CaptureKeys() {
    ++gState.keyCaptures;
}

void Input::ReleaseKeys() {
    assert(gState.keyCaptures > 0 && "a key capture released twice");
    --gState.keyCaptures;
}

bool Input::AreKeysCaptured() {
    return gState.keyCaptures > 0;
}

void Input::HoldShortcuts() {
    ++gState.shortcutHolds;
}

void Input::ReleaseShortcuts() {
    assert(gState.shortcutHolds > 0 && "a shortcut hold released twice");
    --gState.shortcutHolds;
}

bool Input::AreShortcutsFree() {
    // If Return makes a field give up its focus, textInputWanted is already false, but the
    // frame-start copy stays true and blocks shortcuts until the next BeginFrame.
    return !AreKeysCaptured() && gState.shortcutHolds == 0 && !gState.textInputWanted &&
           !gState.textInputWantedAtFrameStart;
}

void Input::SetTextInputWanted(bool wanted) {
    gState.textInputWanted = wanted;
}

bool Input::IsTextInputWanted() {
    return gState.textInputWanted;
}

void Input::BeginFrame() {
    // Finished touches must go before the loop below, which would otherwise mark them Stationary
    // and keep them listed.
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
    for (auto& key : gState.keys) {
        key.down = false;
        key.up = false;
    }
    gState.typed.clear();
    gState.wheel = 0.0f;
    gState.textInputWantedAtFrameStart = gState.textInputWanted;
    gState.hadEvent = false;
}

bool Input::HadEventThisFrame() {
    return gState.hadEvent;
}

void Input::Apply(const InputEvent& event) {
    // The observer runs before any filtering, so it also hears events that change nothing, such as
    // an unknown button or a repeated press.
    if (gObserver) {
        gObserver(event);
    }
    gState.hadEvent = true;
    std::visit([](const auto& e) { ApplyEvent(e); }, event);
}

void Input::Reset() {
    // Captures and holds are dropped too, so one taken earlier must not be released afterwards.
    // The observer lives outside gState and stays set.
    gState = State{};
}

void Input::SetObserver(Observer observer) {
    gObserver = std::move(observer);
}

}  // namespace Engine
