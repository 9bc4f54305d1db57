/*
 * Drives the booster service against a fake grid and reads back its two kinds of output: the four
 * button flags and the cells it marks as clickable. The service shares its flags with the fixture
 * and gets the board and the transition stack through Initialize. Starting a booster closes a
 * latch, IsUsable, which destroy, upgrade and undo all share; cancelling or finishing opens it
 * again. Button changes are spread over time by acts, so those tests step frame by frame and
 * compare all flags at once.
 */
#include "services/boosters/BoosterService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Fields.h"
#include "board/LevelTransitions.h"
#include "framework/signals/Parameter.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Game::Mechanics::Position;
using Game::Services::BoosterService;
using Flag = Frame::Signals::Parameter<bool>;

// A transition that is never played; the stack only counts it.
class IdleTransition final : public Game::Mechanics::ITransition {
public:
    bool IsApplicable() const override { return true; }
    std::shared_ptr<Frame::IAct> Apply() override { return Frame::Act::CreateEmpty(); }
    std::shared_ptr<Frame::IAct> Undo() override { return Frame::Act::CreateEmpty(); }
};

// Frames of 0.01 s make a step count read as hundredths of a second. The flags are assigned before
// Initialize, so the service has all of them from the start.
class BoosterServiceTest : public Support::EngineTest {
protected:
    BoosterServiceTest() {
        SetFrameDelta(0.01f);
        mService.IsUndoUsable = mUndo;
        mService.IsDestroyUsable = mDestroy;
        mService.IsUpgradeUsable = mUpgrade;
        mService.IsCancelUsable = mCancel;
        mService.Initialize(mFields, mTransitions);
    }

    // Rows are written from the top down while y grows upwards. On a board of four rows, a
    // character in the second row and first column is the cell (0, 2).
    void Board(const std::vector<std::string>& rows) {
        Support::Board::Fill(mFields.Primary(), rows);
    }

    // The cells last marked clickable, in the order the grid heard them.
    std::vector<Position> Marked() const {
        std::vector<Position> marked;
        for (const auto& click : mGrid.Clicks) {
            if (click.isClickable) {
                marked.push_back(click.position);
            }
        }
        return marked;
    }

    // One digit each for undo, destroy, upgrade and cancel, in that order: "0110" means that only
    // destroy and upgrade are offered.
    std::string Flags() const {
        auto bit = [](const std::shared_ptr<Flag>& f) { return f->Value() ? '1' : '0'; };
        return {bit(mUndo), bit(mDestroy), bit(mUpgrade), bit(mCancel)};
    }

    // Runs act alone and steps until t seconds of frame time have passed since it started.
    void RunFor(std::shared_ptr<Frame::IAct> act, float seconds) {
        Frame::Act::Run(std::move(act));
        Step(static_cast<int>(seconds / 0.01f + 0.5f));
    }

    // The order of these members matters: the factory is built on the grid and the fields on both.
    // The service comes last and is therefore destroyed first, before the fields and transitions
    // it was initialized with.
    Support::Board::FakeGrid mGrid;
    Support::Board::FakeFactory mFactory{mGrid};
    Game::Mechanics::Fields mFields{mGrid, mFactory};
    Game::Mechanics::LevelTransitions mTransitions{250};
    std::shared_ptr<Flag> mUndo = std::make_shared<Flag>(false);
    std::shared_ptr<Flag> mDestroy = std::make_shared<Flag>(false);
    std::shared_ptr<Flag> mUpgrade = std::make_shared<Flag>(false);
    std::shared_ptr<Flag> mCancel = std::make_shared<Flag>(false);
    BoosterService mService;
};

// A board and the two answers expected for it. A cell of level 0 to 2 makes upgrade usable.
// Destroy needs such a cell and a second one beside it on the board, whose level may be higher: 2
// with 3 is enough, a lone 2 is not.
struct UsabilityCase {
    const char* name;
    std::vector<std::string> board;
    bool destroy;
    bool upgrade;
};

class BoosterUsabilityTest : public BoosterServiceTest,
                             public ::testing::WithParamInterface<UsabilityCase> {};

TEST_P(BoosterUsabilityTest, ChecksFollowTheBoard) {
    Board(GetParam().board);
    EXPECT_EQ(mService.CheckIsDestroyUsable(), GetParam().destroy);
    EXPECT_EQ(mService.CheckIsUpgradeUsable(), GetParam().upgrade);
    // UpdateState has to write the same answers into the flags, which all start as false.
    mService.UpdateState();
    EXPECT_EQ(mDestroy->Value(), GetParam().destroy);
    EXPECT_EQ(mUpgrade->Value(), GetParam().upgrade);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoosterUsabilityTest,
    ::testing::Values(
        UsabilityCase{"Empty", {"....", "....", "....", "...."}, false, false},
        UsabilityCase{"OneLevelZero", {"....", "....", ".0..", "...."}, false, true},
        UsabilityCase{"TwoLevelZero", {"....", "....", ".0..", "..0."}, true, true},
        UsabilityCase{"AllThreeOrMore", {"3...", "4...", "..5.", "...b"}, false, false},
        UsabilityCase{"LevelTwoQualifies", {"2...", "3...", "....", "...."}, true, true},
        UsabilityCase{"OneLevelTwoAlone", {"....", "2...", "....", "...."}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoosterServiceTest, UndoIsUsableOnceATransitionIsStacked) {
    mService.UpdateState();
    EXPECT_FALSE(mUndo->Value());
    mTransitions.Push(std::make_shared<IdleTransition>());
    // Makes the service look at the stack again; with one transition on it, undo is offered.
    mService.OnTransitionFinish();
    EXPECT_TRUE(mUndo->Value());
}

TEST_F(BoosterServiceTest, DestroyMarksOnlyQualifyingCellsAndTheLatchStopsASecondStart) {
    Board({"3...", "2...", "..0.", "...5"});
    const auto act = mService.OnDestroyStarting();
    ASSERT_NE(act, nullptr);
    EXPECT_FALSE(mService.IsUsable);
    // Scan order: x outer, y inner.
    EXPECT_EQ(Marked(), (std::vector<Position>{{0, 2}, {2, 1}}));

    // Forgets the marks of the accepted start, so that any click heard from here on would come
    // from the refused ones.
    mGrid.Clicks.clear();
    EXPECT_EQ(mService.OnUpgradeStarting(), nullptr);
    EXPECT_EQ(mService.OnDestroyStarting(), nullptr);
    EXPECT_TRUE(mGrid.Clicks.empty());
}

TEST_F(BoosterServiceTest, CancelUnmarksEveryCellAndReopensTheLatchOnce) {
    Board({"....", "....", "..0.", "...1"});
    ASSERT_NE(mService.OnUpgradeStarting(), nullptr);
    mGrid.Clicks.clear();
    ASSERT_NE(mService.OnUpgradeCancel(), nullptr);
    EXPECT_TRUE(mService.IsUsable);
    // All cells of the 4 by 4 board are unmarked, not just those the start had marked.
    ASSERT_EQ(mGrid.Clicks.size(), 16u);
    for (const auto& click : mGrid.Clicks) {
        EXPECT_FALSE(click.isClickable);
    }
    // A repeated cancel changes nothing.
    mGrid.Clicks.clear();
    // Destroy's cancel is refused after upgrade's, because both look at the same latch and it is
    // already open.
    EXPECT_EQ(mService.OnDestroyCancel(), nullptr);
    EXPECT_TRUE(mGrid.Clicks.empty());
}

TEST_F(BoosterServiceTest, FinishingIgnoresTheLatchButFinishedNeedsItBusy) {
    Board({"....", "....", "..0.", "...1"});
    mService.OnDestroyFinished();
    EXPECT_EQ(Flags(), "0000") << "a finish without a start does nothing";
    // Finishing gives an act even though nothing was started, whereas OnDestroyFinished above had
    // no effect in the same state.
    ASSERT_NE(mService.OnDestroyFinishing(), nullptr);
    ASSERT_NE(mService.OnDestroyStarting(), nullptr);
    mService.OnDestroyFinished();
    EXPECT_TRUE(mService.IsUsable);
    // Finishing also refreshes the flags, without any frame being stepped. Undo stays 0 because
    // the stack is empty.
    EXPECT_EQ(Flags(), "0110");
}

TEST_F(BoosterServiceTest, CancelButtonsStepThroughTheirOffsets) {
    Board({"....", "....", "..0.", "...1"});
    mUndo->SetValue(true);
    mDestroy->SetValue(true);
    mUpgrade->SetValue(true);
    Frame::Act::Run(mService.ShowCancelAct());
    // This single frame shifts the later checks to 0.11, 0.21, 0.31 and 0.41 s. Each lies just
    // past a tenth, so rounding in the summed frame times cannot decide the outcome.
    Step(1);
    EXPECT_EQ(Flags(), "0110");
    Step(10);
    EXPECT_EQ(Flags(), "0010");
    Step(10);
    EXPECT_EQ(Flags(), "0000");
    Step(10);
    EXPECT_EQ(Flags(), "0000");
    Step(10);
    // Cancel appears only after a pause: the last of the other buttons is gone by 0.21 s, but at
    // 0.31 s cancel is still hidden.
    EXPECT_EQ(Flags(), "0001");
}

TEST_F(BoosterServiceTest, HideCancelEvaluatesEachCheckWhenItsStepFires) {
    mCancel->SetValue(true);
    Frame::Act::Run(mService.HideCancelAct());
    // Cancel disappears in the first frame, well before the others return.
    Step(1);
    EXPECT_EQ(Flags(), "0000");
    // The board changes after the act was built and before the checks fire.
    Board({"....", "....", "..0.", "...1"});
    mTransitions.Push(std::make_shared<IdleTransition>());
    Step(20);
    EXPECT_EQ(Flags(), "1000") << "undo at 0.2 s";
    Step(10);
    EXPECT_EQ(Flags(), "1100") << "destroy at 0.3 s";
    Step(10);
    EXPECT_EQ(Flags(), "1110") << "upgrade at 0.4 s";
}

TEST_F(BoosterServiceTest, PlayFinishedClearsAtOnceAndLaterStepsStillFire) {
    Board({"....", "....", "..0.", "...1"});
    mTransitions.Push(std::make_shared<IdleTransition>());
    Frame::Act::Run(mService.ShowBoostersAct());
    Step(1);
    EXPECT_EQ(Flags(), "1000");
    mCancel->SetValue(true);
    mService.OnPlayFinished();
    EXPECT_EQ(Flags(), "0000");
    EXPECT_FALSE(mService.IsUsable);
    // The running act is not stopped by OnPlayFinished. Its undo step has already fired and does
    // not repeat, while the destroy and upgrade steps are still to come and set their flags from
    // the board, closed latch or not.
    Step(25);
    EXPECT_EQ(Flags(), "0110");
}

TEST_F(BoosterServiceTest, UndoStartWhileBusyHidesNothingAndTheFinishShowsTheButtons) {
    Board({"....", "....", "..0.", "...1"});
    mTransitions.Push(std::make_shared<IdleTransition>());
    mService.UpdateState();
    ASSERT_EQ(Flags(), "1110");
    // Closes the latch, so that the undo below starts while a booster is in progress.
    ASSERT_NE(mService.OnDestroyStarting(), nullptr);
    mService.OnUndoStart();
    Step(30);
    EXPECT_EQ(Flags(), "1110") << "a busy latch runs no hide";
    EXPECT_FALSE(mService.IsUsable);

    // Cleared by hand, so that the true value below can only come from the finish showing the
    // buttons again.
    mUndo->SetValue(false);
    mService.OnUndoFinish();
    EXPECT_TRUE(mService.IsUsable);
    Step(2);
    EXPECT_TRUE(mUndo->Value());

    // With the latch open the same call now closes it and hides the buttons, in contrast to the
    // busy case above.
    mService.OnUndoStart();
    EXPECT_FALSE(mService.IsUsable);
    Step(30);
    EXPECT_EQ(Flags(), "0000");
}

TEST_F(BoosterServiceTest, ButtonActsLastTheirStepsAndASecond) {
    auto act = mService.HideBoostersAct();
    Frame::Act::Run(act);
    // 100 frames are 1.00 s and 125 are 1.25 s. The act must end between the two, so a sequence
    // that waits for it also waits out the second after the last button change.
    Step(100);
    EXPECT_FALSE(act->IsDone());
    Step(25);
    EXPECT_TRUE(act->IsDone());
}

}  // namespace
