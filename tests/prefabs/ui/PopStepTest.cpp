// The pop of the interface's buttons: it never flashes a hidden button, leaves a shown one as it
// is, and the newer of an overlapping hide and show decides where the button ends.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "prefabs/ui/UIKit.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace {

class PopStepTest : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.02f;

    PopStepTest() {
        SetFrameDelta(Delta);
        mButton = Engine::GameObject::Create("Button");
        mPop = Prefabs::UI::AddPop(*mButton);
    }

    float Scale() const { return mButton->GetTransform().LocalScale().x; }
    // Steps the frames of a second, noting whether the button was ever on screen.
    bool EverShownDuring(float seconds) {
        bool shown = false;
        for (int i = 0; i < static_cast<int>(seconds / Delta); ++i) {
            Step(1);
            shown = shown || (mButton->ActiveSelf() && Scale() > 0.0f);
        }
        return shown;
    }

    Engine::GameObject* mButton = nullptr;
    Frame::Animations::AnimatorSequencer* mPop = nullptr;
};

TEST_F(PopStepTest, HidingAHiddenButtonNeverShowsIt) {
    mPop->Hidden();
    Frame::Act::Run(mPop->Hide());
    EXPECT_FALSE(EverShownDuring(0.5f));
    EXPECT_FALSE(mButton->ActiveSelf());
}

TEST_F(PopStepTest, ShowingAShownButtonLeavesIt) {
    mPop->Shown();
    Frame::Act::Run(mPop->Show());
    std::vector<float> scales;
    for (int i = 0; i < 10; ++i) {
        Step(1);
        scales.push_back(Scale());
    }
    EXPECT_EQ(scales, std::vector<float>(10, 1.0f));
}

TEST_F(PopStepTest, AShowDuringAHideWins) {
    mPop->Shown();
    // The hide first swells a little, then shrinks: a show in either part brings it back.
    for (const int frames : {2, 8}) {
        Frame::Act::Run(mPop->Hide());
        Step(frames);
        ASSERT_TRUE(mButton->ActiveSelf());
        ASSERT_NE(Scale(), 1.0f);
        Frame::Act::Run(mPop->Show());
        Step(static_cast<int>(0.6f / Delta));
        EXPECT_TRUE(mButton->ActiveSelf()) << frames;
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << frames;
    }
}

TEST_F(PopStepTest, AShowOnTopOfAShowEndsShown) {
    mPop->Hidden();
    Frame::Act::Run(mPop->Show());
    Step(3);
    Frame::Act::Run(mPop->Show());
    Step(static_cast<int>(0.6f / Delta));
    EXPECT_TRUE(mButton->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PopStepTest, AHideDuringAShowWins) {
    mPop->Hidden();
    Frame::Act::Run(mPop->Show());
    Step(5);
    ASSERT_TRUE(mButton->ActiveSelf());
    Frame::Act::Run(mPop->Hide());
    Step(static_cast<int>(0.6f / Delta));
    EXPECT_FALSE(mButton->ActiveSelf());
}

}  // namespace
