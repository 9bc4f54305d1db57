// A game in progress outlives the run: the next start's Play continues it, with its board,
// counters and undo history; a game that ended, or a saved one that does not hold together,
// leaves nothing to continue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/detail/PreferenceFile.h"
#include "framework/Container.h"
#include "framework/Storage.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using Game::Mechanics::Directions;
using Game::Mechanics::Position;

// Plays a game, restarts it on the same data directory and checks what Play then brings back.
// Moves are settled before boards are compared, Restart ends one run and begins the next, and
// PressPlay continues the game through the home screen. CurrentGame is the record in progress, and
// HasSavedGame tells after a boot whether one was found. The last test writes the stored entry by
// hand instead, to feed the loader damaged records.
class ResumeTest : public GameSupport::GameTest {
protected:
    struct Moment {
        std::vector<std::string> board;
        std::int64_t score;
        std::int64_t itemLevel;
    };
    Moment Now() {
        return {Levels(), Parameter<std::int64_t>("Score")->Value(),
                Parameter<std::int64_t>("ItemLevel")->Value()};
    }
    std::int32_t Round() { return Parameter<std::int32_t>("RoundNumber")->Value(); }

    // The first relic the boosters may take (levels 0 to 2), or none.
    std::optional<Position> LowRelic() {
        for (const Position position : Board().GetItemsPositions()) {
            if (Board().GetItem(position)->Level() <= 2) {
                return position;
            }
        }
        return std::nullopt;
    }

    void PressPlay() {
        Container().Resolve<Game::Menus::UIHome>()->ClickPlay();
        Step(Frames(3.0f));
        ASSERT_TRUE(Settle());
    }

    // The lines that speak of the saved game.
    std::size_t SavedGameLines() const {
        // The two counts are added, so a line with both phrases counts twice; the single warning
        // expected below holds just one of them.
        return Log.CountContaining("CurrentGame") + Log.CountContaining("saved game");
    }
};

TEST_F(ResumeTest, TheNextRunsPlayContinuesTheGameWithItsBoardScoreRoundAndUndoHistory) {
    Boot();
    StartGame();
    // Every settled board, each with the score and best level that went with it.
    std::vector<Moment> moments{Now()};
    // A fixed seed gives the same sequence of swipe choices on every run.
    std::mt19937 random(24);
    constexpr Directions Swipes[] = {Directions::Left, Directions::Right, Directions::Top,
                                     Directions::Bottom};
    for (int turn = 0; turn < 40 && Board().IsMoveAvailable(); ++turn) {
        if (turn == 12 || turn == 25) {
            // A Destroy and an Upgrade are steps of the history too.
            const auto target = LowRelic();
            ASSERT_TRUE(target);
            // The booster only starts waiting here; the tap on the target, two seconds later,
            // makes it act.
            turn == 12 ? Level().BoosterDestroy({}, {}) : Level().BoosterUpgrade({}, {});
            Step(Frames(2.0f));
            Tap(*target);
        } else {
            Swipe(Swipes[random() % 4]);
        }
        ASSERT_TRUE(Settle());
        Step(Frames(0.4f));
        // A swipe that moves nothing adds no step to the history, so it must add no moment either.
        if (Now().board != moments.back().board) {
            moments.push_back(Now());
        }
    }
    ASSERT_GT(moments.size(), 20u);
    const std::int32_t round = Round();
    const auto history = Level().CurrentGame()->History;
    // The first moment is the deal, which no step led to: 30 steps make 31 moments.
    ASSERT_EQ(history.size() + 1, moments.size());
    for (const auto kind :
         {Game::Mechanics::BoardStep::Kinds::Destroy, Game::Mechanics::BoardStep::Kinds::Upgrade}) {
        EXPECT_EQ(std::ranges::count(history, kind, &Game::Mechanics::BoardStep::Kind), 1);
    }

    Restart();
    // Home, as ever, and no game of its own: the first-launch start waits for the Play.
    Step(Frames(Timings().FirstLaunchDelay + 0.5f));
    EXPECT_TRUE(Container().Resolve<Game::Menus::UIHome>()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Level().IsPlaying());
    ASSERT_TRUE(Level().HasSavedGame());

    PressPlay();
    EXPECT_EQ(Now().board, moments.back().board);
    EXPECT_EQ(Now().score, moments.back().score);
    EXPECT_EQ(Now().itemLevel, moments.back().itemLevel);
    EXPECT_EQ(Round(), round);
    EXPECT_FALSE(Parameter<bool>("IsTutorialActive")->Value()) << "no tutorial on a resumed game";
    // No relics live beyond those on the board, so the resume left none over and made none twice.
    EXPECT_EQ(LiveItems(), Board().GetItemsPositions().size());

    // Back through the restored history to the first dealt board, one step at a time.
    for (std::size_t k = moments.size() - 1; k-- > 0;) {
        // The last moment is the board already shown, so k starts one below it: with 31 moments it
        // runs from 29 down to 0.
        ASSERT_TRUE(Level().BoosterUndo(false)) << "step " << k;
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Now().board, moments[k].board) << "step " << k;
        EXPECT_EQ(Now().score, moments[k].score) << "step " << k;
    }
    EXPECT_FALSE(Level().BoosterUndo(false)) << "the history ends at the deal";
    EXPECT_EQ(LiveItems(), Board().GetItemsPositions().size());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ResumeTest, AGameSavedWhileItWasLostOffersItsContinueAgain) {
    Boot();
    StartGame();
    // The swipe fills the one cell left: no move remains.
    SetBoard({"1010", "0101", "1010", "101."});
    // The last row 101. becomes .101, and the new item can only go to its first cell. A 0 there
    // has a 1 to its right and a 1 above, so nothing merges; a 1 would still leave a move, which
    // the check below rules out.
    Swipe(Directions::Right);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Board().IsMoveAvailable());
    const auto lost = Levels();

    Restart();
    PressPlay();
    EXPECT_EQ(Levels(), lost);
    // No move is made after the resume: the offer has to come from the restored board alone.
    Step(Frames(Timings().ContinueDelay + 1.0f));
    EXPECT_TRUE(Container().Resolve<Game::Menus::UIContinue>()->GetGameObject().ActiveSelf());
}

TEST_F(ResumeTest, AGameThatEndedLeavesNothingAndPlayAgainStartsANewOne) {
    Boot();
    StartGame();
    Swipe(Directions::Left);
    ASSERT_TRUE(Settle());
    Restart();
    ASSERT_TRUE(Level().HasSavedGame());
    PressPlay();
    // A round above 0 here is what lets the 0 after playing again tell a new game from the old
    // one.
    ASSERT_GT(Round(), 0);

    Level().StopAnimated();
    Step(Frames(Timings().StopEndScreens + 0.5f));
    // The key must be gone from the values in memory and from the file, so a save is forced before
    // both are read.
    Container().Resolve<Frame::Storage>()->Save();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("CurrentGame"));
    EXPECT_FALSE(Engine::PreferenceFile::Read(DataDirectory() / "prefs.json")
                     .values.contains("CurrentGame"));

    // Play again: a new deal of three.
    Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
    Step(Frames(3.0f));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Round(), 0);
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);

    Restart();
    EXPECT_TRUE(Level().HasSavedGame()) << "the new game is the one in progress";
}

TEST_F(ResumeTest, AWaitingBoosterIsCancelledOnResumeAndItsCountIsKept) {
    Boot();
    StartGame();
    auto destroys = Parameter<std::int64_t>("BoosterDestroyCount");
    destroys->SetValue(2);
    Level().BoosterDestroy({}, {});
    // The buttons make way for Cancel, then rest a second.
    Step(Frames(2.0f));
    ASSERT_FALSE(Level().IsMoveAllowed()) << "the Destroy waits for its relic";
    ASSERT_TRUE(Level().CurrentGame()->BoosterWaiting);
    const auto board = Levels();

    Restart();
    // Read before Play: the count is whole as soon as the run starts and still 2 after the resume,
    // so the cancel neither spends a booster nor adds one.
    EXPECT_EQ(Parameter<std::int64_t>("BoosterDestroyCount")->Value(), 2);
    PressPlay();
    EXPECT_EQ(Levels(), board);
    EXPECT_TRUE(Level().IsMoveAllowed());
    EXPECT_FALSE(Parameter<bool>("IsCancelUsable")->Value());
    EXPECT_FALSE(Level().CurrentGame()->BoosterWaiting);
    EXPECT_EQ(Parameter<std::int64_t>("BoosterDestroyCount")->Value(), 2);
}

// A base record that holds together, and what each damage does to it.
constexpr std::string_view ValidGame =
    R"({"Version":1,"Board":[1,-1,-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1,-1,-1,-1],"Score":1,"Round":1,)"
    R"("ItemLevel":1,"Origin":[0,-1,-1,-1,0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],)"
    R"("History":[{"Kind":0,"Direction":1,"Cell":8}],"BoosterWaiting":false})";

// Swaps the first occurrence only, so the text must first appear in the intended field: [1,-1, is
// met in Board, as Origin opens with a 0.
std::string Replaced(std::string_view from, std::string_view to) {
    std::string text(ValidGame);
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST_F(ResumeTest, ADamagedSavedGameIsOneWarningAndNoGameWhileEveryOtherValueLoads) {
    struct Case {
        std::string name;
        std::string stored;  // the entry's Value; empty for a key that holds no text at all
        bool resumes;
    };
    // Origin and History together have to lead to Board. With Cell 12 the new item lands on cell
    // 12 while Board has it on 8; with Cell 0 it meets the relic the merge left there.
    const std::vector<Case> cases = {
        {"the valid record", std::string(ValidGame), true},
        {"no game", "null", false},
        {"not JSON", "{\"Version\":1,\"Board\":[1,", false},
        {"not a record", "5", false},
        {"a board of fifteen cells", Replaced("[1,-1,-1,-1,", "[1,-1,-1,"), false},
        {"an unknown relic level", Replaced("[1,-1,", "[12,-1,"), false},
        {"a negative level", Replaced("[1,-1,", "[-7,-1,"), false},
        {"a board of text", Replaced(R"("Board":[1,)", R"("Board":["x",)"), false},
        {"another version", Replaced(R"("Version":1)", R"("Version":2)"), false},
        {"a history that leads elsewhere", Replaced(R"("Cell":8)", R"("Cell":12)"), false},
        {"a new item on a taken cell", Replaced(R"("Cell":8)", R"("Cell":0)"), false},
        {"a turn that moves nothing", Replaced(R"("Direction":1)", R"("Direction":4)"), false},
        {"a step of unknown kind", Replaced(R"("Kind":0)", R"("Kind":9)"), false},
        {"a score below its merges", Replaced(R"("Score":1)", R"("Score":0)"), false},
        {"a stored integer", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The game of the previous case is closed before its directory is rewritten.
        Close();
        {
            // The store lives in its own block and is flushed before the game opens the same
            // directory. DeleteAll clears what the previous case left, and ScoreMax is the value
            // that has to load whatever the game's entry holds.
            Engine::PreferenceStore store(DataDirectory());
            store.DeleteAll();
            store.SetString("ScoreMax", R"({"Name":"ScoreMax","Value":77})");
            if (c.stored.empty()) {
                store.SetInt("CurrentGame", 3);
            } else {
                store.SetString("CurrentGame",
                                R"({"Name":"CurrentGame","Value":)" + c.stored + "}");
            }
            ASSERT_TRUE(store.Flush());
        }
        const std::size_t linesBefore = SavedGameLines();
        Engine::PlayerPrefs::Open(DataDirectory());
        Boot();
        EXPECT_EQ(Level().HasSavedGame(), c.resumes);
        EXPECT_EQ(Parameter<std::int64_t>("ScoreMax")->Value(), 77);
        // A stored null is a proper way to say there is no game, so it draws no warning.
        const bool silent = c.resumes || c.stored == "null";
        EXPECT_EQ(SavedGameLines() - linesBefore, silent ? 0u : 1u);
        if (c.resumes) {
            PressPlay();
            // Cells run four to a column, so 0, 4 and 8 are the first three columns of the last
            // row. Origin has a 0 on cells 0 and 4; the step merges them into the 1 on cell 0 and
            // adds a 0 on cell 8. The undo brings back the two zeros.
            EXPECT_EQ(Levels(), (std::vector<std::string>{"....", "....", "....", "1.0."}));
            EXPECT_TRUE(Level().BoosterUndo(false));
            ASSERT_TRUE(Settle());
            EXPECT_EQ(Levels(), (std::vector<std::string>{"....", "....", "....", "00.."}));
        }
    }
}

}  // namespace
