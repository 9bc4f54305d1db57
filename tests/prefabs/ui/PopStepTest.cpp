// The pop of the interface's buttons: it never flashes a hidden button, leaves a shown one as it
// is, and the newer of an overlapping hide and show decides where the button ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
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

// A popup's element with reduced motion off and on: off it grows in from nothing, on it stands
// at its full size and fades in; a hide fades it out the same way and leaves it hidden.
TEST_F(PopStepTest, UnderReducedMotionAShowFadesInAtFullSizeAndAHideFadesOut) {
    for (const bool reduced : {false, true}) {
        Engine::AmbientMotion::SetReduced(reduced);
        mPop->Hidden();
        Frame::Act::Run(mPop->Show());
        std::vector<float> scales;
        std::vector<float> alphas;
        for (int i = 0; i < static_cast<int>(0.4f / Delta); ++i) {
            Step(1);
            scales.push_back(Scale());
            alphas.push_back(mButton->GetComponent<Engine::CanvasGroup>()->Alpha());
        }
        ASSERT_TRUE(mButton->ActiveSelf());
        EXPECT_EQ(scales.back(), 1.0f);
        EXPECT_EQ(alphas.back(), 1.0f);
        if (reduced) {
            EXPECT_EQ(scales, std::vector<float>(scales.size(), 1.0f));
            EXPECT_LT(alphas.front(), 0.2f);
            EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
        } else {
            EXPECT_LT(scales.front(), 0.5f);
            EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.0f);  // the overshoot
            EXPECT_EQ(alphas, std::vector<float>(alphas.size(), 1.0f));
        }

        Frame::Act::Run(mPop->Hide());
        Step(static_cast<int>(0.4f / Delta));
        EXPECT_FALSE(mButton->ActiveSelf()) << reduced;
    }
}

// A blink of the score or a booster: a bounce of its size, or under reduced motion a dip of its
// light at its size.
TEST_F(PopStepTest, UnderReducedMotionABlinkDimsInsteadOfBouncing) {
    auto* score = Engine::GameObject::Create("Score");
    Engine::Animator* blink = Prefabs::UI::AddBlink(*score);
    for (const bool reduced : {false, true}) {
        Engine::AmbientMotion::SetReduced(reduced);
        blink->Play("Play");
        float largestScale = 0.0f;
        float lowestAlpha = 1.0f;
        for (int i = 0; i < static_cast<int>(0.4f / Delta); ++i) {
            Step(1);
            largestScale = std::max(largestScale, score->GetTransform().LocalScale().x);
            lowestAlpha =
                std::min(lowestAlpha, score->GetComponent<Engine::CanvasGroup>()->Alpha());
        }
        EXPECT_EQ(score->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
        EXPECT_EQ(score->GetTransform().LocalScale().x, 1.0f);
        if (reduced) {
            EXPECT_EQ(largestScale, 1.0f);
            EXPECT_LT(lowestAlpha, 0.7f);
        } else {
            EXPECT_GT(largestScale, 1.1f);
            EXPECT_EQ(lowestAlpha, 1.0f);
        }
    }
}

}  // namespace
