/*
 * Plays short scripted games on the real level and checks what moves, merges, undos and boosters
 * do to the board, the score, the round number and the undo history. The fixture boots and starts
 * a game, then listens to the log to capture values at the moment a round is announced. Tests lay
 * a board as four strings with the bottom row last, act through swipes, taps or booster calls, and
 * let the animations finish before they read the board. Tap positions are column first and count
 * rows from the bottom, so {1, 0} is the second character of the last string.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/UIContinue.h"
#include "services/boosters/BoosterService.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using Game::Mechanics::Directions;
using GameSupport::GameTest;

// Counts the frames in which the sound effects channel plays anything: an effect as short as a
// merge chime may be over before a swipe ends.
class EffectsProbe : public Engine::Behaviour {
public:
    // Has to be set before the first Update, which uses it without a check; ProbeEffects does so
    // right after adding the component.
    Engine::AudioSource* Effects = nullptr;
    int PlayingFrames = 0;

protected:
    void Update() override { PlayingFrames += Effects->IsPlaying() ? 1 : 0; }
};

class ScenarioTest : public GameTest {
protected:
    // The listener is made after StartGame, so only the rounds that a test plays itself are
    // recorded.
    void SetUp() override {
        Boot();
        StartGame();
        // What the game holds at the moment each round is announced.
        mRounds =
            std::make_unique<Support::LogListener>([this](Engine::LogLevel, std::string_view line) {
                if (line == "[AnalyticsIntegration] OnNextRound") {
                    // Read inside the callback because the number moves on during the turn: the
                    // first turn is announced with 0, and the parameter is 1 afterwards.
                    RoundsSent.push_back(Parameter(Game::SharedParameters::RoundNumber)->Value());
                    // The round is announced in the frame the turn starts, before any merge
                    // chime.
                    EffectsAtRound.push_back(Effects()->IsPlaying());
                }
            });
    }

    Engine::AudioSource* Effects() {
        return Level()
            .SoundsPlayer->GetAudioSources()[Platform::SoundPlayer::SoundsPlayer::SoundChannel];
    }

    // Counts from the frame it is created in, so call it before the action under test. The object
    // belongs to the scene, not to the caller.
    EffectsProbe& ProbeEffects() {
        auto* probe = Engine::GameObject::Create("EffectsProbe")->AddComponent<EffectsProbe>();
        probe->Effects = Effects();
        return *probe;
    }

    // Removes the lowest item through the Destroy booster, as a player would; true if it went.
    bool DestroyLowest() {
        // The board must hold at least one item, since the iterator that min_element returns is
        // dereferenced at once. Among equally low items the first one listed is taken.
        const auto positions = Board().GetItemsPositions();
        const auto lowest =
            *std::min_element(positions.begin(), positions.end(), [this](auto a, auto b) {
                return Board().GetItem(a)->Level() < Board().GetItem(b)->Level();
            });
        std::vector<bool> finished;
        // The empty first argument stands for no callback on applying. The second one writes to a
        // local, so the booster has to finish before this function returns.
        Level().BoosterDestroy({}, [&](bool ok) { finished.push_back(ok); });
        // Gives the booster time to start waiting for a tap; the tap must not come earlier.
        Step(50);
        Tap(lowest);
        Step(60);
        // Settle runs first, so a late finish is still counted. Comparing with {true} demands
        // exactly one report, and a successful one.
        return Settle() && finished == std::vector<bool>{true};
    }

    std::vector<std::int32_t> RoundsSent;
    std::vector<bool> EffectsAtRound;
    // Declared last so that it is destroyed first: its callback writes to the two vectors above.
    std::unique_ptr<Support::LogListener> mRounds;
};

TEST_F(ScenarioTest, TwoMergesAddTwoAndTheirUndoTakesTwoAway) {
    // Sliding left joins 1+1 into a 2 and 0+0 into a 1, so the row starts with "21" and the score
    // grows by one for each merge.
    SetBoard({"....", "....", "....", "1100"});
    ASSERT_EQ(Parameter(Game::SharedParameters::Score)->Value(), 0);
    ASSERT_FALSE(Effects()->IsPlaying()) << "the start-up's sounds are over";
    Swipe(Directions::Left);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RoundsSent, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(EffectsAtRound, (std::vector<bool>{true})) << "the slide sound";
    EXPECT_EQ(Parameter(Game::SharedParameters::RoundNumber)->Value(), 1);
    const auto after = Levels();
    // Only two characters are compared, because the item that arrives after the turn may land in
    // the rest of this row.
    EXPECT_EQ(after[3].substr(0, 2), "21") << after[3];
    EXPECT_EQ(Parameter(Game::SharedParameters::Score)->Value(), 2);
    EXPECT_EQ(Parameter(Game::SharedParameters::ItemLevel)->Value(), 2);

    ASSERT_TRUE(Level().BoosterUndo(false));
    ASSERT_TRUE(Settle());
    // The whole row can be compared here, since the undo also takes back the item that arrived.
    EXPECT_EQ(Levels()[3], "1100");
    EXPECT_EQ(Parameter(Game::SharedParameters::Score)->Value(), 0);
    // An undo restores the board and the score but does not lower the round number.
    EXPECT_EQ(Parameter(Game::SharedParameters::RoundNumber)->Value(), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenarioTest, ASwipeThatChangesNothingChangesNothing) {
    // The only item already sits in the bottom left corner, so neither a left nor a bottom swipe
    // can move it.
    SetBoard({"....", "....", "....", "0..."});
    // Added before the swipes, so that even a sound lasting a single frame is counted.
    const auto& probe = ProbeEffects();
    Swipe(Directions::Left);
    Swipe(Directions::Bottom);
    Step(10);
    EXPECT_EQ(probe.PlayingFrames, 0);
    EXPECT_TRUE(RoundsSent.empty());
    EXPECT_EQ(Parameter(Game::SharedParameters::RoundNumber)->Value(), 0);
    EXPECT_EQ(Levels()[3], "0...");
    EXPECT_EQ(Level().GetTransitions()->Count(), 0u);
}

TEST_F(ScenarioTest, ForcedUndoWorksWhileMovesAreBlockedAndUnforcedDoesNot) {
    SetBoard({"....", "....", "....", "0..1"});
    Swipe(Directions::Left);
    ASSERT_TRUE(Settle());
    // The slide from "0..1" to "01" merges nothing but is still one step to undo.
    ASSERT_EQ(Level().GetTransitions()->Count(), 1u);
    Level().SetMoveAllowed(false);
    EXPECT_FALSE(Level().BoosterUndo(false));
    // A refused undo must leave its step in the history, as the forced one below needs it.
    EXPECT_EQ(Level().GetTransitions()->Count(), 1u);
    EXPECT_TRUE(Level().BoosterUndo(true));
    Step(90);
    EXPECT_EQ(Levels()[3], "0..1");
    EXPECT_FALSE(Level().IsMoveAllowed()) << "the window's own block stays";
    Level().SetMoveAllowed(true);
    EXPECT_TRUE(Level().IsMoveAllowed());
    EXPECT_FALSE(Level().BoosterUndo(false)) << "nothing left to undo";
}

TEST_F(ScenarioTest, TheUndoHistoryKeepsTheNewest250Steps) {
    const auto limit =
        static_cast<std::size_t>(Parameter(Game::SharedParameters::MaxTransitionsLength)->Value());
    ASSERT_EQ(limit, 250u);
    // Played into the bottom left corner; the Destroy booster (a step of the history too) frees a
    // cell before the board can lock, so every turn is a real one and every step can be taken
    // back. The board before each step is kept to check where the undos lead.
    const Directions order[] = {Directions::Bottom, Directions::Left, Directions::Right,
                                Directions::Top};
    std::vector<std::vector<std::string>> before;
    std::size_t turns = 0;
    // Runs limit + 1 turns, 251 in all, so at least one step falls off the old end even if no
    // Destroy is needed.
    while (turns <= limit) {
        before.push_back(Levels());
        // Read once per turn: the loop below tries directions until this number changes, which
        // tells a real turn from a swipe that moved nothing.
        const auto round = Parameter(Game::SharedParameters::RoundNumber)->Value();
        for (const Directions direction : order) {
            Swipe(direction);
            if (Parameter(Game::SharedParameters::RoundNumber)->Value() != round) {
                break;
            }
        }
        // Fails if none of the four directions moved anything, or if one turn counted twice.
        ASSERT_EQ(Parameter(Game::SharedParameters::RoundNumber)->Value(), round + 1)
            << "turn " << turns;
        ASSERT_TRUE(Settle());
        ++turns;
        // At 14 of the 16 cells one item goes, which leaves 13 before the next turn. The board is
        // saved here too, because the Destroy takes a place in the history like a turn.
        if (Board().GetItemsPositions().size() >= 14) {
            before.push_back(Levels());
            ASSERT_TRUE(DestroyLowest()) << "turn " << turns;
        }
    }
    EXPECT_EQ(Level().GetTransitions()->Count(), limit);
    for (std::size_t undo = 0; undo < limit; ++undo) {
        ASSERT_TRUE(Level().BoosterUndo(false)) << "undo " << undo;
        ASSERT_TRUE(Settle());
    }
    const auto board = Levels();
    // Each saved board belongs to one step. With 251 turns and, say, 100 Destroys there are 351
    // boards, and 250 undos lead back to index 101, the board before the oldest step still kept.
    EXPECT_EQ(board, before[before.size() - limit]);
    EXPECT_FALSE(Level().BoosterUndo(false));
    // Time for a refused undo to show if it had started to move something after all.
    Step(30);
    EXPECT_EQ(Levels(), board);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenarioTest, DestroyForgetsUnmarkedTapsAndRemovesAMarkedItemWithoutScore) {
    SetBoard({"....", "....", "....", "03.1"});
    // Empties the history, so that the count of 1 at the end can only be the Destroy's own step.
    Level().GetTransitions()->Clear();
    std::vector<bool> finished;
    int applied = 0;
    Level().BoosterDestroy([&] { ++applied; }, [&](bool ok) { finished.push_back(ok); });
    Step(50);
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Parameter(Game::SharedParameters::IsCancelUsable)->Value());
    // A second booster while one waits is refused at once.
    std::vector<bool> second;
    // The refusal is reported inside the call itself, so the check follows without a step between.
    Level().BoosterUpgrade({}, [&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(second, (std::vector<bool>{false}));

    Tap({1, 0});  // level 3: not a target
    Step(10);
    // A tap on an item that is no target neither ends the booster nor uses it up; it goes on
    // waiting for the next tap.
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Levels()[3], "03.1");
    Tap({3, 0});
    Step(60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    // The first callback runs once for a booster that took effect, next to the finish callback's
    // true.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Levels()[3], "03..");
    EXPECT_EQ(Parameter(Game::SharedParameters::Score)->Value(), 0);
    EXPECT_EQ(Parameter(Game::SharedParameters::RoundNumber)->Value(), 0);
    EXPECT_EQ(Level().GetTransitions()->Count(), 1u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenarioTest, CancelReportsFalseAndLiftsTheBlock) {
    // Both boosters run in one game, so the second pass also shows that a cancelled booster leaves
    // nothing behind to hinder the next.
    for (const bool destroy : {true, false}) {
        SetBoard({"....", "....", "....", "0..1"});
        std::vector<bool> finished;
        auto onFinish = [&](bool ok) { finished.push_back(ok); };
        destroy ? Level().BoosterDestroy({}, onFinish) : Level().BoosterUpgrade({}, onFinish);
        // The Cancel button has come (1.4 s); the level waits for a tap.
        Step(50);
        ASSERT_FALSE(Level().IsMoveAllowed());
        Level().BoosterCancel();
        Step(60);
        EXPECT_EQ(finished, (std::vector<bool>{false})) << destroy;
        EXPECT_TRUE(Level().IsMoveAllowed());
        // The cancel mark must be lowered again once the cancel is done.
        EXPECT_FALSE(Level().IsBoosterCanceled());
        EXPECT_FALSE(Parameter(Game::SharedParameters::IsCancelUsable)->Value());
        EXPECT_EQ(Levels()[3], "0..1");
    }
}

TEST_F(ScenarioTest, UpgradeRaisesTheTappedItem) {
    // Level 2 can be raised and level 5 cannot; the tapped 2 becomes a 3, and without a merge the
    // score stays 0.
    SetBoard({"....", "....", "....", "02.5"});
    std::vector<bool> finished;
    Level().BoosterUpgrade({}, [&](bool ok) { finished.push_back(ok); });
    Step(50);
    Tap({3, 0});  // level 5: not a target
    Step(5);
    EXPECT_TRUE(finished.empty());
    Tap({1, 0});
    Step(60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    EXPECT_EQ(Levels()[3], "03.5");
    EXPECT_EQ(Parameter(Game::SharedParameters::Score)->Value(), 0);
}

TEST_F(ScenarioTest, NoMoveLeftOpensTheContinueOfferOneSecondAfterTheTurn) {
    // The bottom row slides right and leaves one gap in the left corner, which the new item fills.
    // Its neighbours are 8 and 1, and no other two neighbours are equal, so the full board is
    // locked.
    SetBoard({"0123", "4567", "89a0", "123."});
    auto* offer = Container().Resolve<Game::Menus::UIContinue>().get();
    Swipe(Directions::Right);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Board().IsMoveAvailable()) << Levels()[3];
    // Checks both sides of the delay: 0.1 s before it the offer is hidden, and 0.1 s after it,
    // with one frame to spare for rounding, it is shown.
    Step(Frames(Timings().ContinueDelay - 0.1f));
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
    Step(Frames(0.2f) + 1);
    EXPECT_TRUE(offer->GetGameObject().ActiveSelf());
}

TEST_F(ScenarioTest, BoosterUsabilityFollowsTheBoardOverAGame) {
    struct Case {
        std::vector<std::string> board;
        bool destroy;
        bool upgrade;
    };
    auto& boosters = *Level().Boosters;
    // A lone item can be upgraded but not destroyed. Levels 3, 4 and 5 give neither booster a
    // target, and swapping the 3 for a 2 gives one to both.
    for (const Case& c : {Case{{"....", "....", "....", "0..."}, false, true},
                          Case{{"....", "....", "3...", "4..5"}, false, false},
                          Case{{"....", "....", "2...", "4..5"}, true, true}}) {
        SetBoard(c.board);
        // Brings the two parameters in line with the board just laid, so that no turn has to be
        // played first.
        boosters.UpdateState();
        EXPECT_EQ(Parameter(Game::SharedParameters::IsDestroyUsable)->Value(), c.destroy)
            << c.board[3];
        EXPECT_EQ(Parameter(Game::SharedParameters::IsUpgradeUsable)->Value(), c.upgrade)
            << c.board[3];
    }
    // Relies on the last board of the loop, where the 2 makes the Destroy usable.
    Level().BoosterDestroy({}, {});
    Step(5);
    EXPECT_FALSE(boosters.IsUsable) << "busy while the Destroy waits";
    EXPECT_EQ(boosters.OnDestroyStarting(), nullptr);
    Level().BoosterCancel();
    Step(60);
    EXPECT_TRUE(boosters.IsUsable);
}

}  // namespace
