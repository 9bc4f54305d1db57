#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Frame::Behaviours {

// Reduces the pointer to one state and one screen position per update: the first touch on a
// phone, the primary mouse button elsewhere. It reports presses on the UI too: a tap is a release
// over the board wherever the press began, and the end of a game is skipped by any press; only
// a swipe must not start on the UI, which DragInputController sees to. Its owner calls OnUpdate
// from its own frame update.
class InputController {
public:
    enum class States : std::int32_t { Unknown = 0, Down = 1, Hold = 2, Up = 3 };

    void OnUpdate();

    States State() const { return mState; }
    // Screen pixels, origin bottom left; kept from the last update that saw a pointer.
    Engine::Vector2 Position() const { return mPosition; }
    bool IsDown() const { return mState == States::Down; }
    bool IsHold() const { return mState == States::Hold; }
    bool IsUp() const { return mState == States::Up; }

private:
    States mState = States::Unknown;
    Engine::Vector2 mPosition{};
};

}  // namespace Frame::Behaviours
