/*
 * Plays the end of a game through its windows: the offer to continue with its rewarded video, the
 * reward window, the win screen with its records, the leaderboard and home. The tests reach a
 * state by losing on a known board, by setting parameters or by showing a window directly, then
 * step frames and check windows, parameters and sent events. The test itself answers the adverts:
 * a click adds a request to Ads after a few frames, and the window waits until a status is set on
 * it.
 */
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/Format.h"
#include "screens/AdFlow.h"
#include "screens/UILeaderboard.h"
#include "screens/UIMessage.h"
#include "screens/UIReward.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/ScreensFixture.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/routing/PopupSwitcher.h"

namespace {

using Game::Menus::UIContinue;
using Game::Menus::UIHome;
using Game::Menus::UILeaderboard;
using Game::Menus::UIReward;
using Game::Menus::UIWin;
using GameSupport::ScreensTest;
using Rewarded = Platform::Advertise::RewardedStatuses;

// Rows run from the top and a digit is an item's level, so the 0 is an item and the board is full.
// No two neighbours are equal, so no move is left.
const std::vector<std::string> LostBoard = {"1234", "2345", "3456", "0567"};
// The dot is an empty cell. Sliding 567. to the right gives .567, and a new level 0 item in the
// gap gives the 0567 of the lost board.
const std::vector<std::string> BeforeTheLastTurn = {"1234", "2345", "3456", "567."};

class EndScreensTest : public ScreensTest {
protected:
    UIContinue& Offer() { return Window<UIContinue>(); }
    bool IsPaused() { return Offer().TimerController()->IsPaused(); }
    // The end screens come on their own 7.5 s after the game ends.
    bool WaitForWin() {
        // The 12 s limit leaves room beyond the 7.5. The wait is for IsAppeared and not just for
        // an active object, since replay is ignored until then.
        return StepUntil([this] { return Window<UIWin>().IsAppeared(); }, Frames(12.0f));
    }
};

TEST_F(EndScreensTest, ContinueCancelledThreeTimesThenRewardedTakesTheLastTurnBack) {
    BootScripted();
    StartGame();
    LoseTheGame();
    ASSERT_EQ(Levels(), LostBoard);
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Sent("OnContinueShown"));
    // Each round makes a new request, so back() is the one just asked for. The countdown stands
    // still while the video is open and goes on after a cancel, with the offer still there to try
    // again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Offer().OnClickContinue();
        Step(2);
        EXPECT_TRUE(IsPaused()) << attempt;
        Ads->Rewarded.back().SetValue(Rewarded::Cancel);
        Step(2);
        EXPECT_FALSE(IsPaused()) << attempt;
        EXPECT_TRUE(Offer().GetGameObject().ActiveSelf());
    }
    Offer().OnClickContinue();
    Step(2);
    Ads->Rewarded.back().SetValue(Rewarded::Reward);
    ASSERT_TRUE(StepUntil([this] { return !Offer().GetGameObject().ActiveSelf(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Levels(), BeforeTheLastTurn);
    // Three cancelled videos and one rewarded make four starts, but only the rewarded one counts
    // as watched to the end.
    EXPECT_EQ(Count("OnRewardedWatch"), 4);
    EXPECT_EQ(Count("OnRewardedWatchEnd"), 1);
    EXPECT_TRUE(Sent("OnContinueUsed"));
    EXPECT_FALSE(Sent("OnContinueClosed"));
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
}

TEST_F(EndScreensTest, AFailedVideoShowsTheMessageAndTheOfferStays) {
    BootScripted();
    StartGame();
    LoseTheGame();
    Offer().OnClickContinue();
    Step(2);
    Ads->Rewarded.back().SetValue(Rewarded::Error);
    Step(2);
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(Offer().GetGameObject().ActiveSelf());
    auto* object = SceneObject("UI.Message");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(StepUntil([object] { return object->ActiveSelf(); }, 30));
    EXPECT_EQ(object->GetComponent<Game::Menus::UIMessage>()->Message->GetText(),
              Game::Menus::AdFlow::VideoNotAvailable);
}

TEST_F(EndScreensTest, TheCountdownsEndClosesTheOfferAndEndsTheGame) {
    BootScripted();
    StartGame();
    LoseTheGame();
    // Brackets the countdown: the offer is still open 8 s after the loss and closes within the
    // next 2 s.
    Step(Frames(8.0f));
    EXPECT_TRUE(Offer().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Sent("OnContinueClosed"));
    ASSERT_TRUE(StepUntil([this] { return Sent("OnContinueClosed"); }, Frames(2.0f)));
    EXPECT_TRUE(Parameter<bool>("IsGameOver")->Value());
    EXPECT_FALSE(Sent("OnContinueUsed"));
    ASSERT_TRUE(WaitForWin());
    EXPECT_TRUE(Window<UIHome>().GetGameObject().ActiveSelf());
}

// The turn that leaves no move also reaches a score milestone: the reward window comes first,
// and the offer follows once it is collected.
TEST_F(EndScreensTest, ARewardInTheLosingTurnIsFollowedByTheOffer) {
    BootScripted();
    StartGame();
    // Boot by default puts RewardScore at the last threshold so that no reward window interrupts;
    // zero makes the milestones due again.
    Parameter<std::int64_t>("RewardScore")->SetValue(0);
    Parameter<std::int64_t>("Score")->SetValue(24);
    // Sliding right merges the two 3s and leaves the board full without a move.
    SetBoard({"2345", "3456", "5678", "3356"});
    // The bottom row 3356 ends as a gap, the merged item, 5 and 6, and the new item fills that
    // gap. The other rows are full with no equal neighbours, so they do not move.
    Swipe(Game::Mechanics::Directions::Right);
    auto& reward = Window<UIReward>();
    ASSERT_TRUE(StepUntil([&reward] { return reward.IsReadyForClose(); }));
    ASSERT_FALSE(Board().IsMoveAvailable());
    Step(Frames(4.0f));
    EXPECT_TRUE(reward.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Offer().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
    reward.OnClickCollect();
    ASSERT_TRUE(StepUntil([this] { return Offer().IsReadyForClose(); }));
    EXPECT_FALSE(reward.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Sent("OnContinueShown"));
    EXPECT_FALSE(Sent("OnContinueClosed"));
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
}

// The best score and artifact after a game, and whether the leaderboard got the score.
struct RecordCase {
    // best and bestLevel are the records before the win screen, score and level the finished
    // game's. The two pairs are judged separately, so one record can rise while the other stays.
    std::int64_t best;
    std::int64_t score;
    std::int64_t bestLevel;
    std::int64_t level;
    std::int64_t bestAfter;
    std::int64_t bestLevelAfter;
    bool toLeaderboard;
    // The win screen says so under the score; otherwise it shows the best score there.
    bool newBest;
};

class WinRecordTest : public EndScreensTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(WinRecordTest, TheWinScreenRaisesOnlyBeatenRecords) {
    const RecordCase& row = GetParam();
    BootScripted();
    Step(Frames(1.0f));  // the leaderboard's names load
    Parameter<std::int64_t>("ScoreMax")->SetValue(row.best);
    Parameter<std::int64_t>("ItemLevelMax")->SetValue(row.bestLevel);
    Parameter<std::int64_t>("Score")->SetValue(row.score);
    Parameter<std::int64_t>("ItemLevel")->SetValue(row.level);
    // No game is played: the win screen works from the parameters set above, so they must be in
    // place before it is shown.
    Menus().Show<UIWin>()->Run();
    ASSERT_TRUE(StepUntil([this] { return Window<UIWin>().GetGameObject().ActiveSelf(); }));
    EXPECT_EQ(Parameter<std::int64_t>("ScoreMax")->Value(), row.bestAfter);
    EXPECT_EQ(Parameter<std::int64_t>("ItemLevelMax")->Value(), row.bestLevelAfter);
    EXPECT_EQ(Window<UIWin>().TextBest->GetText(),
              row.newBest ? std::string(UIWin::NewBestText)
                          : UIWin::BestPrefix + Game::Utils::Extensions::Format(row.bestAfter));
    const auto* record = Container().Resolve<Platform::Score::ScoreService>()->GetExist();
    EXPECT_EQ(record != nullptr, row.toLeaderboard);
    if (record != nullptr && row.toLeaderboard) {
        EXPECT_EQ(record->Score, row.score);
    }
}

// In order: both records beaten; a tie at 25 and at 4, which is no new best; both missed; score 12
// beats 10 while level 3 stays under 6; a score of 0 against 5000. The two flags follow the score
// alone, as the fourth row shows.
INSTANTIATE_TEST_SUITE_P(Records, WinRecordTest,
                         ::testing::Values(RecordCase{10, 25, 2, 4, 25, 4, true, true},
                                           RecordCase{25, 25, 4, 4, 25, 4, false, false},
                                           RecordCase{30, 25, 5, 3, 30, 5, false, false},
                                           RecordCase{10, 12, 6, 3, 12, 6, true, true},
                                           RecordCase{5000, 0, 6, 0, 5000, 6, false, false}));

TEST_F(EndScreensTest, ReplayWaitsForTheWinScreenToAppearWhileItsCrownWorks) {
    BootScripted();
    Step(1);
    Parameter<std::int64_t>("Score")->SetValue(40);
    Menus().Show<UIHome>()->Run();
    Menus().Show<UIWin>(std::make_shared<Frame::Routing::PopupSwitcher>(), std::any{})->Run();
    // One frame only, so that the window is still appearing when it is clicked; the assert below
    // holds the test to that.
    Step(1);
    auto& win = Window<UIWin>();
    ASSERT_FALSE(win.IsAppeared());
    win.ClickReplay();
    win.ClickCrown();
    Step(3);
    EXPECT_TRUE(win.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Sent("OnLeaderBoardClicked"));
    EXPECT_TRUE(Window<UILeaderboard>().GetGameObject().ActiveSelf());
    // With an interstitial to show, replay waits for it and then closes.
    ASSERT_TRUE(StepUntil([&win] { return win.IsAppeared(); }));
    Window<UILeaderboard>().OnClickClose();
    Step(Frames(1.0f));
    Ads->CanShowInterstitial = true;
    win.ClickReplay();
    Step(2);
    // Exactly one request also shows that the early click on replay asked for no advert.
    ASSERT_EQ(Ads->Interstitials.size(), 1u);
    EXPECT_TRUE(win.GetGameObject().ActiveSelf());
    Ads->Interstitials.back().SetValue(Platform::Advertise::InterstitialStatuses::Success);
    ASSERT_TRUE(StepUntil([&win] { return !win.GetGameObject().ActiveSelf(); }));
    EXPECT_TRUE(Sent("OnInterstitialWatch"));
    EXPECT_TRUE(Sent("OnInterstitialWatched"));
    EXPECT_TRUE(Window<UIHome>().GetGameObject().ActiveSelf());
}

TEST_F(EndScreensTest, OnFirstLaunchTheBestScoreAppearsWithTheFirstBestScore) {
    BootScripted(true);
    auto& home = Window<UIHome>();
    Step(Frames(0.5f));
    ASSERT_TRUE(home.GetGameObject().ActiveSelf());
    EXPECT_FALSE(home.IsScorePanelVisible());
    EXPECT_FALSE(home.OnScore->GetGameObject().ActiveSelf());
    // The first game starts by itself after 2 s; the best score comes with its end.
    Parameter<std::int64_t>("ScoreMax")->SetValue(7);
    // Read before another frame has passed: the panel's flag follows ScoreMax at once, while its
    // object is given half a second to become active. That makes about 1 s in all, short of the
    // first game's start.
    EXPECT_TRUE(home.IsScorePanelVisible());
    Step(Frames(0.5f));
    EXPECT_TRUE(home.OnScore->GetGameObject().ActiveSelf());
    EXPECT_NE(home.TextScore->GetText().find("7"), std::string::npos);
}

// A game lost, the offer declined with its close button, the win screen over home with the
// final score, the best score written, replay back to home, and play starts a new game.
TEST_F(EndScreensTest, ALostGameGoesThroughTheOfferAndTheWinScreenToANewGame) {
    BootScripted();
    StartGame();
    Parameter<std::int64_t>("Score")->SetValue(57);
    LoseTheGame();
    // Read back after the loss, since the losing turn may add to the 57.
    const std::int64_t score = Parameter<std::int64_t>("Score")->Value();
    Click(Offer(), "Close");
    // Declined: a late press on continue while the offer goes starts no video.
    Offer().OnClickContinue();
    Step(2);
    EXPECT_TRUE(Ads->Rewarded.empty());
    ASSERT_TRUE(StepUntil([this] { return Sent("OnContinueClosed"); }));
    ASSERT_TRUE(WaitForWin());
    auto& win = Window<UIWin>();
    EXPECT_TRUE(Window<UIHome>().GetGameObject().ActiveSelf());
    EXPECT_NE(win.TextScore->GetText().find(std::to_string(score)), std::string::npos);
    EXPECT_EQ(Parameter<std::int64_t>("ScoreMax")->Value(), score);

    // Leaving the game is a pause, on which it saves.
    Runtime().NotifyPause(true);
    // The check below reads the file from disk, so pending writes have to reach it first.
    Engine::PlayerPrefs::Flush();
    Runtime().NotifyPause(false);
    std::ifstream prefs(DataDirectory() / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    // The parameter is JSON text inside a JSON string, so its quotes are escaped in the file and
    // the search has to include the backslashes. The value is a bare number, without quotes.
    EXPECT_NE(
        text.str().find("\\\"Name\\\":\\\"ScoreMax\\\",\\\"Value\\\":" + std::to_string(score)),
        std::string::npos)
        << text.str();

    Click(win, "Replay");
    ASSERT_TRUE(StepUntil([&win] { return !win.GetGameObject().ActiveSelf(); }));
    auto& home = Window<UIHome>();
    EXPECT_TRUE(home.GetGameObject().ActiveSelf());
    EXPECT_TRUE(home.IsScorePanelVisible());
    Step(Frames(3.0f));  // the game is no longer playing 5 s after its end
    // Asserted first, or the check after the click on play could pass because of the old game.
    ASSERT_FALSE(Level().IsPlaying());
    Click(home, "Play");
    EXPECT_TRUE(Level().IsPlaying());
    ASSERT_TRUE(Settle());
    // Three items and a score of 0 show a fresh board, with the sixteen items of the lost one
    // gone.
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
}

}  // namespace
