/*
 * Polls the engine and reduces the first touch or the primary mouse button to a state that each
 * update overwrites, so Down and Up must be read before the next call.
 */
#include "presentation/input/InputController.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace Frame::Behaviours {
namespace {

InputController::States FromPhase(Engine::TouchPhase phase) {
    switch (phase) {
        case Engine::TouchPhase::Began:
            return InputController::States::Down;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            return InputController::States::Hold;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            return InputController::States::Up;
    }
    return InputController::States::Unknown;
}

}  // namespace

void InputController::OnUpdate() {
    if (Engine::Application::IsTouchPlatform()) {
        // Set before the early return, so an Up does not linger once the touch is gone.
        mState = States::Unknown;
        if (Engine::Input::TouchCount() == 0) {
            return;
        }
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        mState = FromPhase(touch.phase);
        mPosition = touch.position;
        return;
    }
    // The press is tested before the held button, which is also true in that frame and would turn
    // Down into Hold.
    if (Engine::Input::GetMouseButtonDown(0)) {
        mState = States::Down;
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        mState = States::Up;
    } else if (Engine::Input::GetMouseButton(0)) {
        mState = States::Hold;
    } else {
        mState = States::Unknown;
    }
    mPosition = Engine::Input::MousePosition();
}

}  // namespace Frame::Behaviours
