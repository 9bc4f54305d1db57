// The game screen in the real game: the tutorial on the first game only, which buttons show
// when, the counts and the video mark, the score's flash, the sound switch, and the keyboard.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/UIBase.h"
#include "screens/UIGame.h"
#include "screens/UITutorial.h"
#include "tests/bootstrap/GameHarness.h"
#include "windows/animations/AnimatorSequencer.h"

namespace {

using Game::Mechanics::Directions;
using GameSupport::GameTest;

// Each test boots the real game, writes the shared named parameters or calls the screen's click
// handlers, steps whole frames, then reads what the screen shows. Boot comes first and StartGame
// after any state the game should start with, such as a best score or booster counts. Waits are
// given in seconds divided by Delta and cut to whole frames, so they follow game time and not the
// clock.
class GameScreenTest : public GameTest {
protected:
    // Counts only lines whose whole remainder after the tag equals the event name; a line with
    // anything more after it is not counted.
    long TutorialEvents() const {
        const auto events = LinesAfter("[AnalyticsIntegration] ");
        return std::count(events.begin(), events.end(), "OnTutorialComplete");
    }

    // A player who has scored before: no tutorial, no game starting by itself.
    void BootReturningPlayer() {
        Boot();
        Parameter<std::int64_t>("ScoreMax")->SetValue(10);
    }

    Game::Menus::UIGame& Screen() { return *Container().Resolve<Game::Menus::UIGame>(); }
    // Asks for the whole hierarchy, so a button under an inactive parent counts as hidden even if
    // its own flag is on.
    static bool IsShown(const Frame::Animations::AnimatorSequencer* button) {
        return button->GetGameObject().ActiveInHierarchy();
    }
    // Undo, Destroy, Upgrade, Cancel.
    std::vector<bool> Buttons() {
        auto& screen = Screen();
        return {IsShown(screen.OnUndo), IsShown(screen.OnDestroy), IsShown(screen.OnUpgrade),
                IsShown(screen.OnCancel)};
    }
    // Writes the parameters the game itself spends from, so a test can read the same names
    // afterwards to see whether a booster was used.
    void SetCounts(std::int64_t undo, std::int64_t destroy, std::int64_t upgrade) {
        Parameter<std::int64_t>("BoosterUndoCount")->SetValue(undo);
        Parameter<std::int64_t>("BoosterDestroyCount")->SetValue(destroy);
        Parameter<std::int64_t>("BoosterUpgradeCount")->SetValue(upgrade);
    }
    // A board where a swipe to the left merges and Destroy and Upgrade have targets.
    void PlayOneTurn() {
        // The first string is the top row and a digit is a relic's level. Swiping left turns
        // "..00" into "1..." and slides "...1" to "1...", so relics remain on the board for the
        // boosters.
        SetBoard({"....", "....", "..00", "...1"});
        Swipe(Directions::Left);
        // ASSERT_TRUE returns from the function it stands in, so a failure ends this helper and
        // not the test that called it.
        ASSERT_TRUE(Settle());
        Step(static_cast<int>(1.5f / Delta));
    }
    // Press and release fall in separate frames, so a second call with the same key is a new press
    // and not a held key.
    void PressKey(Engine::KeyCode key) {
        Backend().Inject(Engine::KeyEvent{key, true});
        Step(1);
        Backend().Inject(Engine::KeyEvent{key, false});
        Step(1);
    }
};

TEST_F(GameScreenTest, TheFirstGameRunsTheTutorialAndHidesTheBoostersMeanwhile) {
    Boot();
    SetCounts(1, 1, 1);
    // The first launch starts a game by itself two seconds in; the screen comes a second later.
    Step(static_cast<int>(3.5f / Delta));
    // Two seconds to the start and one to the screen leave half a second to spare in the 3.5.
    ASSERT_TRUE(Screen().IsInitialized());
    EXPECT_EQ(TutorialEvents(), 1) << "sent as the tutorial starts";
    EXPECT_TRUE(Parameter<bool>("IsTutorialActive")->Value());
    EXPECT_TRUE(Screen().UITutorial->GetGameObject().ActiveSelf());
    Step(static_cast<int>(1.0f / Delta));
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false}));
    // Taps move on through the seven phrases.
    for (int i = 0; i < 60 && Parameter<bool>("IsTutorialActive")->Value(); ++i) {
        // One pass takes four frames. The cap of 60 passes keeps a tutorial that never ends from
        // hanging the test; the check of IsTutorialActive after the loop then fails.
        MouseDown({270.0f, 700.0f});
        Step(1);
        MouseUp({270.0f, 700.0f});
        Step(3);
    }
    Step(static_cast<int>(1.5f / Delta));
    EXPECT_FALSE(Parameter<bool>("IsTutorialActive")->Value());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, true, false}))
        << "Undo waits for a first turn";
}

TEST_F(GameScreenTest, AReturningPlayerGetsNoTutorial) {
    BootReturningPlayer();
    StartGame();
    ASSERT_TRUE(Screen().IsInitialized());
    // Waits well past the moment the screen appears, so a tutorial that came up late would be
    // caught too.
    Step(static_cast<int>(2.0f / Delta));
    EXPECT_FALSE(Parameter<bool>("IsTutorialActive")->Value());
    EXPECT_FALSE(Screen().UITutorial->GetGameObject().ActiveSelf());
    EXPECT_EQ(TutorialEvents(), 0);
}

TEST_F(GameScreenTest, WhileCancelIsUsableOnlyCancelShows) {
    BootReturningPlayer();
    SetCounts(2, 2, 2);
    StartGame();
    PlayOneTurn();
    ASSERT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));

    // This only arms the booster: no cell is chosen before Cancel, which is why the count must
    // still be 2 at the end.
    Screen().ClickDestroy();
    Step(static_cast<int>(1.0f / Delta));
    EXPECT_TRUE(Parameter<bool>("IsCancelUsable")->Value());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, true}));

    Screen().ClickCancel();
    Step(static_cast<int>(1.5f / Delta));
    EXPECT_FALSE(Parameter<bool>("IsCancelUsable")->Value());
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Parameter<std::int64_t>("BoosterDestroyCount")->Value(), 2) << "nothing was spent";
}

TEST_F(GameScreenTest, AScreenShownWhileCancelIsUsableStartsWithCancelHidden) {
    BootReturningPlayer();
    auto cancel = Parameter<bool>("IsCancelUsable");
    // Set before the game starts, so the screen meets a value that is already true and sees no
    // change to react to.
    cancel->SetValue(true);
    StartGame();
    ASSERT_TRUE(Screen().IsInitialized());
    EXPECT_FALSE(IsShown(Screen().OnCancel));
    // The parameter is already true, so it passes through false first; only then is setting it to
    // true a change that brings Cancel up.
    cancel->SetValue(false);
    cancel->SetValue(true);
    Step(static_cast<int>(0.5f / Delta));
    EXPECT_TRUE(IsShown(Screen().OnCancel));
}

TEST_F(GameScreenTest, ACountOfZeroShowsTheVideoMarkAndAnyOtherTheNumber) {
    BootReturningPlayer();
    StartGame();
    auto& screen = Screen();
    // The closing zero repeats the first row on purpose: it checks the way back from a number to
    // the video mark, not just the starting state.
    const struct {
        std::int64_t count;
        bool number;
        std::string text;
    } rows[] = {{0, false, ""}, {1, true, "1"}, {12, true, "12"}, {0, false, ""}};
    for (const auto& row : rows) {
        SetCounts(row.count, row.count, row.count);
        for (auto [text, play] : {std::pair{screen.TextUndoCount, screen.IconUndoPlay},
                                  std::pair{screen.TextDestroyCount, screen.IconDestroyPlay},
                                  std::pair{screen.TextUpgradeCount, screen.IconUpgradePlay}}) {
            // ActiveSelf reads the object's own flag, whatever its parents do. No turn has been
            // played here, so the Undo button itself is still hidden.
            EXPECT_EQ(text->GetGameObject().ActiveSelf(), row.number) << row.count;
            EXPECT_EQ(play->GetGameObject().ActiveSelf(), !row.number) << row.count;
            if (row.number) {
                EXPECT_EQ(text->GetText(), row.text);
            }
        }
    }
}

TEST_F(GameScreenTest, TheScoreFlashesOnAGainButNotWhenItFallsToZero) {
    BootReturningPlayer();
    StartGame();
    auto score = Parameter<std::int64_t>("Score");
    Engine::Animator* blink = Screen().ScoreBlink;
    score->SetValue(3);
    // The score fills eight places: seven dimmed zeros, then the 3 at full opacity. No frame is
    // stepped in between, so the text must change within SetValue itself.
    EXPECT_EQ(Screen().TextScore->GetText(), "<alpha=#66>0000000<alpha=#FF>3");
    EXPECT_EQ(blink->GetCurrentAnimatorStateInfo().name, "Play");
    EXPECT_FLOAT_EQ(blink->StateTime(), 0.0f);
    Step(static_cast<int>(1.0f / Delta));
    const float settled = blink->StateTime();
    // The state time must be well away from zero here, or a restarted flash could not be told from
    // one left alone.
    ASSERT_GT(settled, 0.5f);
    score->SetValue(0);
    // Zero has no digit of its own to light up: all eight places are dimmed and nothing follows
    // the second alpha tag.
    EXPECT_EQ(Screen().TextScore->GetText(), "<alpha=#66>00000000<alpha=#FF>");
    EXPECT_FLOAT_EQ(blink->StateTime(), settled) << "no new flash";
}

TEST_F(GameScreenTest, SettingTheSoundSwitchToItsValueDoesNothing) {
    BootReturningPlayer();
    auto enabled = Parameter<bool>("IsSoundEnabled");
    auto* base = Container().Resolve<Game::Menus::UIBase>().get();
    auto* effects = Level().SoundsPlayer->GetAudioSources()[0];
    Step(5);
    // The source must be silent beforehand, or the same check after the click would prove nothing
    // about the click.
    ASSERT_FALSE(effects->IsPlaying());
    base->ClickToggleSound(true);
    Step(1);
    EXPECT_TRUE(enabled->Value());
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_TRUE(base->SoundsTogle->IsOn());

    base->ClickToggleSound(false);
    EXPECT_FALSE(enabled->Value());
    // The other direction: the parameter is written without the switch, and the switch must follow
    // at once, with no frame stepped.
    enabled->SetValue(true);
    EXPECT_TRUE(base->SoundsTogle->IsOn()) << "the switch follows the parameter";
}

TEST_F(GameScreenTest, ArrowsAndLettersSwipeAsADragDoes) {
    BootReturningPlayer();
    StartGame();
    auto round = Parameter<std::int32_t>("RoundNumber");
    const struct {
        Engine::KeyCode key;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } rows[] = {
        {Engine::KeyCode::Left, {"....", "....", "..00", "...."}, {"....", "....", "1...", "...."}},
        {Engine::KeyCode::A, {"....", "....", "..00", "...."}, {"....", "....", "1...", "...."}},
        {Engine::KeyCode::D, {"....", "....", "00..", "...."}, {"....", "....", "...1", "...."}},
        {Engine::KeyCode::W, {"....", "....", "...0", "...0"}, {"...1", "....", "....", "...."}},
        {Engine::KeyCode::Down, {"...0", "...0", "....", "...."}, {"....", "....", "....", "...1"}},
    };
    for (const auto& row : rows) {
        SetBoard(row.before);
        // Read anew for each row, because every swipe that counts as a turn raises the round by
        // one and the rows share one game.
        const std::int32_t before = round->Value();
        PressKey(row.key);
        ASSERT_TRUE(Settle());
        Step(static_cast<int>(0.5f / Delta));
        EXPECT_EQ(round->Value(), before + 1);
        // The new relic lands anywhere empty: compare the merged one only.
        auto levels = Levels();
        for (std::size_t y = 0; y < levels.size(); ++y) {
            for (std::size_t x = 0; x < 4; ++x) {
                // Only the cell where the merge must end is compared. For W, the two 0s at the
                // bottom of the last column must become a 1 in its top row.
                if (row.after[y][x] == '1') {
                    EXPECT_EQ(levels[y][x], '1') << "row " << y;
                }
            }
        }
    }
    // A key towards a side where nothing can move is ignored, as such a drag is.
    SetBoard({"....", "....", "....", "0..."});
    const std::int32_t before = round->Value();
    PressKey(Engine::KeyCode::Left);
    // No turn should begin, so there is none to settle; half a second of frames gives a wrong one
    // time to raise the round.
    Step(static_cast<int>(0.5f / Delta));
    EXPECT_EQ(round->Value(), before);
}

TEST_F(GameScreenTest, KeysPressTheButtonsThatAreOnScreen) {
    BootReturningPlayer();
    // Two undos, one for each key tried below, so the count goes from 2 to 1 with U and to 0 with
    // Backspace.
    SetCounts(2, 2, 0);
    StartGame();
    auto undo = Parameter<std::int64_t>("BoosterUndoCount");
    // No turn yet: the Undo button is hidden, so its keys do nothing.
    PressKey(Engine::KeyCode::U);
    Step(static_cast<int>(0.5f / Delta));
    EXPECT_EQ(undo->Value(), 2);

    PlayOneTurn();
    PressKey(Engine::KeyCode::U);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(undo->Value(), 1);
    Step(static_cast<int>(1.5f / Delta));
    // Sets a fresh board and plays a new turn, so that Backspace has a move to take back after U
    // has undone the last one.
    PlayOneTurn();
    PressKey(Engine::KeyCode::Backspace);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(undo->Value(), 0);

    // Escape presses Cancel only while a Destroy waits for its cell.
    Step(static_cast<int>(1.5f / Delta));
    Screen().ClickDestroy();
    // Keys act only on buttons that are on screen, so Cancel needs time to appear before Escape is
    // pressed.
    Step(static_cast<int>(1.0f / Delta));
    ASSERT_TRUE(Parameter<bool>("IsCancelUsable")->Value());
    PressKey(Engine::KeyCode::Escape);
    // The level hides the Cancel button and the buttons come back before it lifts its block.
    Step(static_cast<int>(3.0f / Delta));
    EXPECT_FALSE(Parameter<bool>("IsCancelUsable")->Value());
    // Cancelling has to give the board back as well: swipes must be allowed again, not just the
    // Cancel state cleared.
    EXPECT_TRUE(Level().IsMoveAllowed());

    auto sound = Parameter<bool>("IsSoundEnabled");
    // M flips the current value, so these checks rely on the sound being on at this point: the
    // first press turns it off, the second on again.
    PressKey(Engine::KeyCode::M);
    EXPECT_FALSE(sound->Value());
    PressKey(Engine::KeyCode::M);
    EXPECT_TRUE(sound->Value());
}

}  // namespace
