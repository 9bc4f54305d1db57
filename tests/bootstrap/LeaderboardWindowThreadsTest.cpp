// The leaderboard window in the real game: blurred with particles from home, fogged from the
// win screen, and a name typed on the player's row that a second start still shows.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "framework/Storage.h"
#include "screens/UILeaderboard.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/GameHarness.h"
#include "windows/routing/IRouter.h"

namespace {

using Game::Menus::UILeaderboard;

// Boots the whole game, opens the leaderboard through the "Popups" router and checks what the
// window, the score service and the stored preferences then hold. BootWithList comes first, since
// the other helpers resolve from the booted game, and OwnRow comes after Open, since it looks
// through the opened window's rows. Input is injected as engine events, which a following Step
// lets the game take up.
class LeaderboardWindowThreadsTest : public GameSupport::GameTest {
protected:
    UILeaderboard& Window() { return *Container().Resolve<UILeaderboard>(); }
    Platform::Score::ScoreService& Scores() {
        return *Container().Resolve<Platform::Score::ScoreService>();
    }
    // Boots and waits for the generated opponents.
    void BootWithList() {
        Boot();
        // Bounded at 100 frames, so a list that never loads fails below instead of hanging; that
        // ASSERT leaves only this helper, not the calling test.
        for (int i = 0; i < 100 && Scores().ScoreList().empty(); ++i) {
            Step(1);
        }
        ASSERT_FALSE(Scores().ScoreList().empty());
    }
    // Empty data gives the look from home, Animators::Fog the one from the win screen.
    void Open(std::any data) {
        Container().Resolve<Frame::Routing::IRouter>("Popups")->Show<UILeaderboard>(data)->Run();
        Step(Frames(1.0f));
        ASSERT_TRUE(Window().GetGameObject().ActiveSelf());
    }
    Game::Menus::UILeaderboardItem* OwnRow() {
        for (auto* view : Window().Views()) {
            if (view->GetGameObject().Name() == "Item.Element.1") {
                return view;
            }
        }
        return nullptr;
    }
};

TEST_F(LeaderboardWindowThreadsTest, FromHomeItIsBlurredWithParticlesFromTheWinScreenFogged) {
    BootWithList();
    Open({});
    EXPECT_TRUE(Window().Particles->ActiveInHierarchy());
    EXPECT_EQ(Window().OnShow(), Window().AnimatorSet.OnShowBlur);
    Window().OnClickClose();
    Step(Frames(1.0f));
    EXPECT_FALSE(Window().GetGameObject().ActiveSelf());

    Open(UILeaderboard::Animators::Fog);
    // ActiveSelf reads the particles' own flag, so a hidden parent cannot make this pass as it
    // could with ActiveInHierarchy.
    EXPECT_FALSE(Window().Particles->ActiveSelf());
    EXPECT_EQ(Window().OnShow(), Window().AnimatorSet.OnShowFog);
    // If both looks shared one animation, the two comparisons above would prove nothing.
    EXPECT_NE(Window().AnimatorSet.OnShowFog, Window().AnimatorSet.OnShowBlur);
}

// While the name field has the keyboard every key is the field's: M types an m instead of
// switching the sound, U and Backspace do not undo, the arrows and W A S D move no relic. The
// default name is the field's placeholder, so typing starts a new name.
TEST_F(LeaderboardWindowThreadsTest, TheNameFieldTakesTheGamesShortcutKeys) {
    BootWithList();
    Scores().SetScore(4321);
    // Undos in stock and a swipe to take back: a U that leaked past the field would lower this
    // count and change the board.
    Parameter<std::int64_t>("BoosterUndoCount")->SetValue(3);
    StartGame();
    SetBoard({"....", "....", "..00", "...1"});
    Swipe(Game::Mechanics::Directions::Left);
    ASSERT_TRUE(Settle());
    const auto board = Levels();
    const bool sound = Parameter<bool>("IsSoundEnabled")->Value();
    Open({});
    auto* own = OwnRow();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->InputPlain->GetText(), "");
    own->InputPlain->ActivateInputField();
    Step(1);
    // Key and text go in before the same frame, as one keystroke; null is for keys that type
    // nothing.
    const auto press = [this](Engine::KeyCode key, const char* typed) {
        Backend().Inject(Engine::KeyEvent{key, true});
        if (typed != nullptr) {
            Backend().Inject(Engine::TextInputEvent{typed});
        }
        Step(1);
        Backend().Inject(Engine::KeyEvent{key, false});
        Step(1);
    };
    using Engine::KeyCode;
    press(KeyCode::S, "S");
    press(KeyCode::A, "a");
    press(KeyCode::M, "m");
    press(KeyCode::U, "u");
    press(KeyCode::W, "w");
    // The field holds Samuw here and Samu after this key. Left must not move the caret: the d
    // would then land before the u and give Samdu, not Samud.
    press(KeyCode::Backspace, nullptr);
    press(KeyCode::Left, nullptr);
    press(KeyCode::D, "d");
    press(KeyCode::Return, nullptr);
    Step(Frames(1.0f));
    EXPECT_EQ(Scores().GetExist()->Name, "Samud");
    EXPECT_EQ(Parameter<bool>("IsSoundEnabled")->Value(), sound);
    EXPECT_EQ(Parameter<std::int64_t>("BoosterUndoCount")->Value(), 3);
    EXPECT_EQ(Levels(), board);
    // With the field done, M is the sound switch's again.
    press(KeyCode::M, "m");
    EXPECT_NE(Parameter<bool>("IsSoundEnabled")->Value(), sound);
}

TEST_F(LeaderboardWindowThreadsTest, ANameTypedOnThePlayersRowSurvivesARestart) {
    // The fork comes before Boot, as worker threads would not survive it. Failed checks in the
    // child do not reach the parent's result, so it reports by exit code: 0 when the name was
    // taken, 2 without a row, 3 for another name.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BootWithList();
        Scores().SetScore(4321);
        Open({});
        auto* own = OwnRow();
        if (own == nullptr) {
            _exit(2);
        }
        own->InputPlain->ActivateInputField();
        // The field is empty, "Player" only its placeholder.
        Backend().Inject(Engine::TextInputEvent{"Ada Lune"});
        Step(1);
        Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Return, true});
        Step(1);
        // _exit runs no destructors, so the save has to be asked for before it.
        Container().Resolve<Frame::Storage>()->Save();
        _exit(Scores().GetExist()->Name == "Ada Lune" ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the first run took the name";

    // The parent drops the values it holds and reads the directory the child saved to, before the
    // boot that loads the scores.
    Engine::PlayerPrefs::Reset();
    Engine::PlayerPrefs::Open(DataPath());
    BootWithList();
    ASSERT_NE(Scores().GetExist(), nullptr);
    EXPECT_EQ(Scores().GetExist()->Name, "Ada Lune");
    EXPECT_EQ(Scores().GetExist()->Score, 4321);
    Open({});
    ASSERT_NE(OwnRow(), nullptr);
    EXPECT_EQ(OwnRow()->InputPlain->GetText(), "Ada Lune");
}

TEST_F(LeaderboardWindowThreadsTest, TheListAndThePendingRewardsAreSavedUnderTheirKeys) {
    BootWithList();
    Scores().SetScore(10);
    Container().Resolve<Frame::Storage>()->Save();
    const std::string board = Engine::PlayerPrefs::GetString("LeaderBoardState");
    // The opponents are generated, so only the fixed pieces are compared: the opening with place
    // 0, the end of the player's record, and the close with the player's id.
    EXPECT_TRUE(board.starts_with(R"({"Name":"LeaderBoardState","Value":{"Records":[{"Place":0,)"))
        << board;
    EXPECT_NE(board.find(R"("Name":"Player","Score":10})"), std::string::npos) << board;
    EXPECT_NE(board.find(R"(],"PlayerId":")" + *Scores().PlayerId() + "\"}}"), std::string::npos)
        << board;
    EXPECT_EQ(Engine::PlayerPrefs::GetString("RewardQueue"),
              R"({"Name":"RewardQueue","Value":[]})");
}

}  // namespace
