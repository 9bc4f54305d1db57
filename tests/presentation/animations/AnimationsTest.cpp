#include "presentation/animations/Animations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/Field.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Vector3;
using Frame::Easings;
using Game::Mechanics::Animations;
using Game::Mechanics::Field;
using Game::Mechanics::IGrid;
using Game::Mechanics::IItem;
using Game::Mechanics::IItemFactory;
using Game::Mechanics::Position;

// Cells two units apart, at z 0.
class FakeGrid final : public IGrid {
public:
    std::int32_t Size() const override { return 4; }
    Vector3 GetCellPosition(Position p) const override {
        return {2.0f * static_cast<float>(p.x), 2.0f * static_cast<float>(p.y), 0.0f};
    }
    void SetClickableState(bool, std::int32_t, std::int32_t) override {}
};

class FakeItem final : public IItem {
public:
    Vector3 position{-100.0f, -100.0f, 0.0f};
    int moves = 0;

    std::int32_t Level() const override { return 0; }
    std::int32_t Score() const override { return 1; }
    void SetLevel(std::int32_t) override {}
    void SetState(States) override {}
    void SetState(std::int32_t, States) override {}
    std::shared_ptr<Frame::IAct> SetStateAct(States) override { return Frame::Act::CreateEmpty(); }
    std::shared_ptr<Frame::IAct> SetStateAct(std::int32_t, States) override {
        return Frame::Act::CreateEmpty();
    }
    Vector3 WorldPosition() const override { return position; }
    void SetWorldPosition(Vector3 p) override {
        position = p;
        ++moves;
    }
};

class FakeFactory final : public IItemFactory {
public:
    IItem* Create(Position) override { return nullptr; }
    void Delete(IItem*) override {}
    std::shared_ptr<Frame::IAct> MoveItem(Field& field, Position from, Position to, float time,
                                          Easings::Ease ease, Flows flow) override {
        return Animations::MoveItem(field, from, to, time, ease, flow);
    }
};

class AnimationsTest : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.05f;

    AnimationsTest() : mField(mGrid, mFactory) { SetFrameDelta(Delta); }

    // Updates the act once per frame until it is done; the item's place after every update.
    std::vector<Vector3> Run(Frame::IAct& act, int limit = 1000) {
        std::vector<Vector3> path;
        while (!act.IsDone() && static_cast<int>(path.size()) < limit) {
            Step();  // advances the clock that the act reads
            act.OnUpdate();
            path.push_back(mItem.position);
        }
        return path;
    }

    FakeGrid mGrid;
    FakeFactory mFactory;
    Field mField;
    FakeItem mItem;
};

TEST_F(AnimationsTest, AForwardSlideFollowsTheEasedShareOfTimeLeftAndStopsAtItsLastFrame) {
    mField.SetItem(Position{0, 1}, &mItem);
    auto act = Animations::MoveItem(mField, {0, 1}, {3, 1}, 0.6f, Easings::Ease::EaseInCubic,
                                    Animations::Flows::Forward);
    const std::vector<Vector3> path = Run(*act);

    ASSERT_EQ(path.size(), 12u);  // 0.6 s in frames of 0.05 s
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float left = 1.0f - static_cast<float>(i) * Delta / 0.6f;
        const float factor = 1.0f - left * left * left;
        EXPECT_NEAR(path[i].x, 6.0f * factor, 1e-4f) << "frame " << i;
        EXPECT_FLOAT_EQ(path[i].y, 2.0f);
    }
    EXPECT_FLOAT_EQ(path.front().x, 0.0f);
    // The last frame computes the place before its own time is taken off: short of the target.
    EXPECT_LT(path.back().x, 6.0f);
    EXPECT_GT(path.back().x, 5.9f);
    const int moves = mItem.moves;
    act->OnUpdate();
    EXPECT_EQ(mItem.moves, moves);  // done stays done
}

TEST_F(AnimationsTest, ABackwardSlideRunsFromTheTargetAndEndsExactlyOnTheFromCell) {
    mField.SetItem(Position{2, 2}, &mItem);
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
    mField.SetItem(Position{3, 3}, &mItem);
    auto act = Animations::MoveItem(mField, {0, 0}, {1, 0}, 0.6f, Easings::Ease::Linear,
                                    Animations::Flows::Backward);
    const std::vector<Vector3> path = Run(*act);
    EXPECT_EQ(path.size(), 12u);
    EXPECT_EQ(mItem.moves, 0);
}

TEST_F(AnimationsTest, TheSlideReadsTheFieldWhenItRuns) {
    auto act = Animations::MoveItem(mField, {0, 0}, {1, 0}, 0.2f, Easings::Ease::Linear,
                                    Animations::Flows::Forward);
    Step();
    act->OnUpdate();
    EXPECT_EQ(mItem.moves, 0);
    mField.SetItem(Position{0, 0}, &mItem);
    Run(*act);
    EXPECT_GT(mItem.moves, 0);
}

TEST_F(AnimationsTest, ASlideOfNoTimeIsOverAtOnceOnItsEndPlace) {
    mField.SetItem(Position{1, 0}, &mItem);
    auto forward = Animations::MoveItem(mField, {1, 0}, {1, 3}, 0.0f, Easings::Ease::EaseInCubic,
                                        Animations::Flows::Forward);
    EXPECT_EQ(Run(*forward).size(), 1u);
    EXPECT_EQ(mItem.position, Vector3(2.0f, 6.0f, 0.0f));
    auto backward = Animations::MoveItem(mField, {1, 0}, {1, 3}, 0.0f, Easings::Ease::EaseInCubic,
                                         Animations::Flows::Backward);
    EXPECT_EQ(Run(*backward).size(), 1u);
    EXPECT_EQ(mItem.position, Vector3(2.0f, 0.0f, 0.0f));
}

}  // namespace
