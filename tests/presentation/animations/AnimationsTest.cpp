#include "presentation/animations/Animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "board/Field.h"
#include "engine/anim/AmbientMotion.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Vector3;
using Frame::Easings;
using Game::Mechanics::Animations;
using Game::Mechanics::Field;
using Game::Mechanics::Position;
using Support::Board::FakeFactory;
using Support::Board::FakeGrid;
using Support::Board::FakeItem;

class AnimationsTest : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.05f;

    AnimationsTest() : mField(mGrid, mFactory) { SetFrameDelta(Delta); }

    // Updates the act once per frame until it is done; the item's place after every update.
    std::vector<Vector3> Run(Frame::IAct& act, int limit = 1000) {
        std::vector<Vector3> path;
        // The limit ends the loop for an act that never finishes, so it cannot hang the test run.
        while (!act.IsDone() && static_cast<int>(path.size()) < limit) {
            Step();  // advances the clock that the act reads
            act.OnUpdate();
            path.push_back(mItem.WorldPosition());
        }
        return path;
    }

    // Cells two units apart, so a slide's distance differs from its count of cells.
    FakeGrid mGrid{4, 2.0f};
    FakeFactory mFactory{mGrid};
    // Members are built in declaration order, so the grid and the factory must stay above the
    // field that is given them.
    Field mField;
    FakeItem mItem{0};
};

TEST_F(AnimationsTest, AForwardSlideFollowsTheEasedShareOfTimeLeftAndStopsAtItsLastFrame) {
    mField.SetItem(Position{0, 1}, &mItem);
    auto act = Animations::MoveItem(mField, {0, 1}, {3, 1}, 0.6f, Easings::Ease::EaseInCubic,
                                    Animations::Flows::Forward);
    const std::vector<Vector3> path = Run(*act);

    ASSERT_EQ(path.size(), 12u);  // 0.6 s in frames of 0.05 s
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float left = 1.0f - static_cast<float>(i) * Delta / 0.6f;
        // The cube of the time left: at i = 6, left is 0.5 and factor 0.875, so x is 5.25 on the
        // way to 6.
        const float factor = 1.0f - left * left * left;
        EXPECT_NEAR(path[i].x, 6.0f * factor, 1e-4f) << "frame " << i;
        EXPECT_FLOAT_EQ(path[i].y, 2.0f);
    }
    EXPECT_FLOAT_EQ(path.front().x, 0.0f);
    // The last frame computes the place before its own time is taken off: short of the target.
    EXPECT_LT(path.back().x, 6.0f);
    EXPECT_GT(path.back().x, 5.9f);
    const int moves = mItem.Moves;
    act->OnUpdate();
    EXPECT_EQ(mItem.Moves, moves);  // done stays done
}

TEST_F(AnimationsTest, ABackwardSlideRunsFromTheTargetAndEndsExactlyOnTheFromCell) {
    mField.SetItem(Position{2, 2}, &mItem);
    // The item belongs to the from cell {2, 2}. A backward slide shows it first at {2, 0}, where y
    // = 0, and brings it home to y = 4.
    auto act = Animations::MoveItem(mField, {2, 2}, {2, 0}, 0.6f, Easings::Ease::EaseInCubic,
                                    Animations::Flows::Backward);
    const std::vector<Vector3> path = Run(*act);

    ASSERT_FALSE(path.empty());
    EXPECT_FLOAT_EQ(path.front().y, 0.0f);  // starts on the to cell
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_GE(path[i].y, path[i - 1].y);
    }
    EXPECT_EQ(path.back(), Vector3(4.0f, 4.0f, 0.0f));
}

TEST_F(AnimationsTest, ASlideFromAnEmptyCellMovesNothingButStillTakesItsTime) {
    // Placed away from the from cell, so the slide finds {0, 0} empty; the 12 frames of 0.6 s pass
    // all the same.
    mField.SetItem(Position{3, 3}, &mItem);
    auto act = Animations::MoveItem(mField, {0, 0}, {1, 0}, 0.6f, Easings::Ease::Linear,
                                    Animations::Flows::Backward);
    const std::vector<Vector3> path = Run(*act);
    EXPECT_EQ(path.size(), 12u);
    EXPECT_EQ(mItem.Moves, 0);
}

TEST_F(AnimationsTest, TheSlideReadsTheFieldWhenItRuns) {
    auto act = Animations::MoveItem(mField, {0, 0}, {1, 0}, 0.2f, Easings::Ease::Linear,
                                    Animations::Flows::Forward);
    // One of the four frames in 0.2 s passes while the cell is empty; the item set afterwards is
    // moved in the rest.
    Step();
    act->OnUpdate();
    EXPECT_EQ(mItem.Moves, 0);
    mField.SetItem(Position{0, 0}, &mItem);
    Run(*act);
    EXPECT_GT(mItem.Moves, 0);
}

TEST_F(AnimationsTest, ASlideOfNoTimeIsOverAtOnceOnItsEndPlace) {
    mField.SetItem(Position{1, 0}, &mItem);
    auto forward = Animations::MoveItem(mField, {1, 0}, {1, 3}, 0.0f, Easings::Ease::EaseInCubic,
                                        Animations::Flows::Forward);
    // A single update lands exactly on the to cell, unlike a timed forward slide, which stops
    // short.
    EXPECT_EQ(Run(*forward).size(), 1u);
    EXPECT_EQ(mItem.WorldPosition(), Vector3(2.0f, 6.0f, 0.0f));
    // The item is found at {1, 0} again: the first slide changed where it is drawn, not its entry
    // in the field.
    auto backward = Animations::MoveItem(mField, {1, 0}, {1, 3}, 0.0f, Easings::Ease::EaseInCubic,
                                         Animations::Flows::Backward);
    EXPECT_EQ(Run(*backward).size(), 1u);
    EXPECT_EQ(mItem.WorldPosition(), Vector3(2.0f, 0.0f, 0.0f));
}

// Under reduced motion a slide goes through no place between its two cells: the item fades out
// on the first over the first half of the slide's time and in on the second over the rest, and
// ends opaque. Off, it stays opaque all the way.
TEST_F(AnimationsTest, UnderReducedMotionASlideFadesOutOnOneCellAndInOnTheOther) {
    struct Case {
        Animations::Flows flow;
        Vector3 first;
        Vector3 last;
    };
    Engine::AmbientMotion::SetReduced(true);
    for (const Case& c : {Case{Animations::Flows::Forward, {0, 2, 0}, {6, 2, 0}},
                          Case{Animations::Flows::Backward, {6, 2, 0}, {0, 2, 0}}}) {
        mField.SetItem(Position{0, 1}, &mItem);
        auto act =
            Animations::MoveItem(mField, {0, 1}, {3, 1}, 0.6f, Easings::Ease::EaseInCubic, c.flow);
        std::vector<Vector3> path;
        std::vector<float> fades;
        while (!act->IsDone() && path.size() < 100) {
            Step();
            act->OnUpdate();
            path.push_back(mItem.WorldPosition());
            fades.push_back(mItem.Fade);
        }
        ASSERT_EQ(path.size(), 12u);
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i], i < path.size() / 2 ? c.first : c.last) << "frame " << i;
        }
        EXPECT_EQ(fades.front(), 1.0f);
        EXPECT_LT(*std::min_element(fades.begin(), fades.end()), 0.1f);
        EXPECT_TRUE(std::is_sorted(fades.begin(), fades.begin() + 6, std::greater<>()));
        EXPECT_TRUE(std::is_sorted(fades.begin() + 6, fades.end() - 1));
        EXPECT_EQ(fades.back(), 1.0f);
    }

    Engine::AmbientMotion::SetReduced(false);
    mField.SetItem(Position{0, 1}, &mItem);
    auto act = Animations::MoveItem(mField, {0, 1}, {3, 1}, 0.6f, Easings::Ease::EaseInCubic,
                                    Animations::Flows::Forward);
    while (!act->IsDone()) {
        Step();
        act->OnUpdate();
        EXPECT_EQ(mItem.Fade, 1.0f);
    }
}

}  // namespace
