/*
 * Turns key presses and pointer drags into one stored direction. Each update looks at the keys
 * first, then advances the pointer state and follows a drag from its recorded start. That start is
 * the switch for the whole gesture: while it is empty, holding the pointer does nothing. The
 * direction stays until Reset, though a later key or swipe may replace it.
 */
#include "presentation/input/DragInputController.h"

#include <cassert>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Game::Mechanics {

namespace {

// The arrows and W, A, S, D swipe as a finished drag does, unless a text field or the
// developer screen has the keyboard.
Directions KeyDirection() {
    using Engine::Input;
    using Engine::KeyCode;
    if (!Input::AreShortcutsFree()) {
        return Directions::Unknown;
    }
    // The first match wins, so Left beats Right when both go down in one frame.
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A)) {
        return Directions::Left;
    }
    if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D)) {
        return Directions::Right;
    }
    if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::W)) {
        return Directions::Top;
    }
    if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::S)) {
        return Directions::Bottom;
    }
    return Directions::Unknown;
}

}  // namespace

void DragInputController::OnUpdate() {
    if (const Directions key = KeyDirection(); key != Directions::Unknown) {
        mDirection = key;
        // Drops a drag in progress, so that it can't replace the key's direction.
        mStartFingerPosition.reset();
    }
    mInput.OnUpdate();
    using States = Frame::Behaviours::InputController::States;
    switch (mInput.State()) {
        case States::Down:
            // A press that landed on a button or panel belongs to the UI until it is released:
            // it never starts a swipe.
            if (!Engine::EventSystem::IsPointerTaken()) {
                mStartFingerPosition = mInput.Position();
            }
            break;
        case States::Hold: {
            if (!mStartFingerPosition) {
                break;
            }
            const Engine::Vector2 start = *mStartFingerPosition;
            // Only the start counts: a drag may end in the zone, but one begun there is ignored
            // until the next press.
            if (IsFingerInSkipZone(start)) {
                mStartFingerPosition.reset();
                break;
            }
            const Engine::Camera* camera = Engine::Camera::Main();
            assert(camera != nullptr && "swipes are measured in world units of the main camera");
            const Engine::Vector2 current = mInput.Position();
            const float distance =
                Engine::Vector3::Distance(camera->ScreenToWorldPoint(Engine::Vector3(start)),
                                          camera->ScreenToWorldPoint(Engine::Vector3(current)));
            // At 100 pixels to a world unit, the default 0.5 asks for more than 50 pixels.
            if (distance > mSensitivity) {
                const Directions direction = GetDirection(start, current);
                // An exact diagonal has no direction; the start is kept and the next held frame
                // tries again.
                if (direction != Directions::Unknown) {
                    mDirection = direction;
                    mStartFingerPosition.reset();
                }
            }
            break;
        }
        case States::Up:
            mStartFingerPosition.reset();
            break;
        case States::Unknown:
            break;
    }
}

void DragInputController::Reset() {
    mDirection = Directions::Unknown;
    // A finger that is still down gives no further direction until it presses anew.
    mStartFingerPosition.reset();
}

Directions DragInputController::GetDirection(Engine::Vector2 from, Engine::Vector2 to) const {
    const Engine::Vector2 d = to - from;
    if (std::abs(d.x) > std::abs(d.y)) {
        return d.x < 0 ? Directions::Left : Directions::Right;
    }
    // Screen y grows upwards: a drag of (30, −80) is mostly vertical and negative, so Bottom.
    if (std::abs(d.y) > std::abs(d.x)) {
        return d.y < 0 ? Directions::Bottom : Directions::Top;
    }
    return Directions::Unknown;
}

bool DragInputController::IsFingerInSkipZone(Engine::Vector2 position) const {
    const auto height = static_cast<float>(Engine::Screen::Height());
    // On a screen 1000 pixels high, a y below 100 or above 900 is skipped.
    return position.y < 0.1f * height || position.y > height - 0.1f * height;
}

}  // namespace Game::Mechanics
