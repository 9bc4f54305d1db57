// The message window through the message service: a tap closes it for good, a second message
// replaces the text, and the automatic close comes DisplayTime seconds after it appeared.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Message.h"
#include "screens/RoutingMessageAdapter.h"
#include "screens/UIMessage.h"
#include "tests/support/EngineTest.h"

namespace {

using Game::Menus::RoutingMessageAdapter;
using Game::Menus::UIMessage;

// The fixture stacks the three layers the tests go through: the window component, the adapter
// built on it and the service built on the adapter. Members are destroyed in reverse order of
// declaration, so mService goes before the adapter it was given; keep that order when adding
// fields.
class MessageTest : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.1f;
    static constexpr float DisplayTime = 5.0f;

    MessageTest() {
        SetFrameDelta(Delta);
        auto* object = Engine::GameObject::Create("UI.Message");
        object->AddComponent<Engine::Canvas>();
        mWindow = object->AddComponent<UIMessage>();
        auto* text = Engine::GameObject::Create("Text", object);
        Engine::EnsureRectTransform(*text);
        mWindow->Message = text->AddComponent<Engine::Text>();
        mAdapter = std::make_unique<RoutingMessageAdapter>(*mWindow);
        mService = std::make_unique<Frame::Message>(*mAdapter, DisplayTime);
        mService->Initialize();
    }

    bool IsShown() const { return mWindow->GetGameObject().ActiveSelf(); }
    std::string Text() const { return mWindow->Message->GetText(); }
    // Rounds to the nearest whole frame, so a quotient that float division leaves just under a
    // whole number loses no frame: 4.5 s at 0.1 s gives 45 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Delta + 0.5f)); }

    UIMessage* mWindow = nullptr;
    std::unique_ptr<RoutingMessageAdapter> mAdapter;
    std::unique_ptr<Frame::Message> mService;
};

TEST_F(MessageTest, ClosesByItselfAfterTheDisplayTime) {
    mService->Show("No video");
    StepSeconds(1.0f);
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(Text(), "No video");
    EXPECT_DOUBLE_EQ(mWindow->DisplayTime, DisplayTime);
    // This stops 4.5 s after Show, short of the 5 s limit. The next second ends at 5.5 s, which
    // leaves up to half a second for the window to appear before its countdown starts.
    StepSeconds(DisplayTime - 1.5f);
    EXPECT_TRUE(IsShown());
    StepSeconds(1.0f);
    EXPECT_FALSE(IsShown());
}

TEST_F(MessageTest, ATapClosesAtOnceAndTheEarlierTimerNeverFires) {
    mService->Show("First");
    StepSeconds(1.0f);
    // A tap is ignored until the window has appeared, so the test stops here rather than blame the
    // close for a late appearance.
    ASSERT_TRUE(mWindow->IsAppeared());
    mWindow->ClickClose();
    Step(2);
    EXPECT_FALSE(IsShown());

    // The first message's close would have come 5 s after it appeared; the second must outlive
    // that moment and close 5 s after its own appearance.
    mService->Show("Second");
    // Now 5.7 s have passed since the first Show (1.0 + 0.2 + 4.5), so a timer left over from
    // "First" would already have closed the window.
    StepSeconds(4.5f);
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(Text(), "Second");
    StepSeconds(1.0f);
    EXPECT_FALSE(IsShown());
}

TEST_F(MessageTest, ATapWhileItIsStillAppearingIsIgnored) {
    mService->Show("Early");
    mWindow->ClickClose();
    // The wait is long enough for the window to finish appearing, which also shows that the early
    // tap is not kept and applied later.
    StepSeconds(1.0f);
    EXPECT_TRUE(IsShown());
}

TEST_F(MessageTest, ASecondMessageReplacesTheTextAndANonTextValueKeepsIt) {
    mService->Show("One");
    StepSeconds(1.0f);
    mService->Show("Two");
    StepSeconds(0.5f);
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(Text(), "Two");
    // An int stands for a value that is not text: the window must leave the current phrase alone.
    mWindow->OnInitialize(42);
    EXPECT_EQ(Text(), "Two");
}

}  // namespace
