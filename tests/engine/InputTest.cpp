/*
 * Checks how queued touch, mouse and key events turn into state that can be polled frame by frame.
 * Events are injected first and take effect with the next Step, and one-off states such as Began
 * or a button edge last for that frame only.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;

class InputTest : public Support::EngineTest {};

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    TouchBegin({10, 10});
    TouchMove({20, 10});
    // Both events fall into one frame: the phase stays Began, but the position is already that of
    // the move, (20, 10).
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Engine::Vector2{20, 10}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    TouchMove({30, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    TouchEnd({30, 12});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then drops out of the count.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseEdgesLastOneFrame) {
    MouseDown({5, 6});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{5, 6}));
    // With no new event the edge is gone, while the button still reads as held.
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    MouseUp({7, 6});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, CapturedKeysAndTextReadAsNothingUntilEveryCaptureIsReleased) {
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Space, true});
    Backend().Inject(Engine::TextInputEvent{"a"});
    // Captures are counted: after two of them, one release still hides the key, and the second
    // brings it back without another step.
    Input::CaptureKeys();
    Input::CaptureKeys();
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Engine::KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(Engine::KeyCode::Space));
    EXPECT_TRUE(Input::InputString().empty());
    Input::ReleaseKeys();
    EXPECT_FALSE(Input::GetKey(Engine::KeyCode::Space));
    Input::ReleaseKeys();
    // The key is still held underneath; only the reading was captured.
    EXPECT_TRUE(Input::GetKey(Engine::KeyCode::Space));
    EXPECT_EQ(Input::InputString(), "a");
}

}  // namespace
