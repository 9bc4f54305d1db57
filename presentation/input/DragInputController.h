#pragma once

#include <optional>

#include "board/Position.h"
#include "engine/core/Math.h"
#include "presentation/input/InputController.h"

namespace Game::Mechanics {

// Recognises a swipe: once a drag has covered more than Sensitivity world units, the dominant
// screen axis gives its direction. One direction per touch; it stays set until Reset. A press
// the UI took starts no drag. An arrow key or W, A, S, D gives its direction as a finished drag
// would.
class DragInputController {
public:
    void OnUpdate();
    void Reset();

    Directions GetDirection(Engine::Vector2 from, Engine::Vector2 to) const;
    // The bottom and top tenth of the screen, where system gestures live.
    bool IsFingerInSkipZone(Engine::Vector2 position) const;

    Directions Direction() const { return mDirection; }
    float Sensitivity() const { return mSensitivity; }
    void SetSensitivity(float sensitivity) { mSensitivity = sensitivity; }
    const std::optional<Engine::Vector2>& StartFingerPosition() const {
        return mStartFingerPosition;
    }
    bool IsDown() const { return mInput.IsDown(); }
    Engine::Vector2 Position() const { return mInput.Position(); }

private:
    Frame::Behaviours::InputController mInput;
    std::optional<Engine::Vector2> mStartFingerPosition;
    float mSensitivity = 0.5f;
    Directions mDirection = Directions::Unknown;
};

}  // namespace Game::Mechanics
