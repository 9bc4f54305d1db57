// The booster buttons' decision table, one row per case, each over the local ad network set up
// for that row (a video watched to the end, closed early, or none to show). The ad network
// delivers from its own thread, hence a threads suite.

#include <nlohmann/json.hpp>  // the row's ads settings file

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bootstrap/AdsRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "platform/advertise/AdsSettings.h"
#include "screens/AdFlow.h"
#include "screens/UIGame.h"
#include "screens/UIMessage.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace {

using GameSupport::GameTest;

// Undo acts at once on the last turn, while Destroy and Upgrade wait for the player to choose a
// cell; the test below branches on that difference.
enum class Booster { Undo, Destroy, Upgrade };
// What the video does, if one is asked for.
enum class Video { Watched, ClosedEarly, NoneLoaded };
// What happens on the board once the booster runs.
enum class Board { Applied, GivenUp, Refused };

// One case of the table: the booster, its count before the click, what the video and the board do,
// then what must be true afterwards. A count above zero is used without a video; a count of zero
// asks for one.
struct Row {
    // Becomes the end of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    Booster booster;
    std::int64_t count;
    Video video;
    // Refused occurs with Undo, when there is no turn to take back, and GivenUp with the two that
    // wait for a cell. Where no video was earned, Applied only means that the board was ready and
    // the booster must leave it alone.
    Board board;
    // A watched video adds one and a successful use takes one away. So 0 stays 0 when the booster
    // is applied, and ends at 1 when it is refused or given up.
    std::int64_t countAfter;
    // Whether the message window is open at the end; true in the rows that want a video when none
    // has loaded.
    bool message;
    // The booster-use statuses sent to analytics, in order.
    std::vector<std::string> statuses;
};

// The prefix stops right after "Use", so what follows it in a log line is the bare status:
// "[AnalyticsIntegration] OnUndoUseStart" leaves "Start".
std::string EventPrefix(Booster booster) {
    switch (booster) {
        case Booster::Undo:
            return "[AnalyticsIntegration] OnUndoUse";
        case Booster::Destroy:
            return "[AnalyticsIntegration] OnDestroyUse";
        case Booster::Upgrade:
            return "[AnalyticsIntegration] OnUpgradeUse";
    }
    // The switch returns for each enumerator; this line gives the function a value on the path
    // after it.
    return {};
}

// These are the names under which the game's parameters are looked up, so they have to match the
// game's own keys exactly.
std::string CountKey(Booster booster) {
    switch (booster) {
        case Booster::Undo:
            return "BoosterUndoCount";
        case Booster::Destroy:
            return "BoosterDestroyCount";
        case Booster::Upgrade:
            return "BoosterUpgradeCount";
    }
    return {};
}

// The shipped ads settings with a rewarded video that always or never loads, and a viewer that
// watches it to the end or closes it half a second in; the path of the file written.
std::filesystem::path WriteAdsSettings(const std::filesystem::path& directory, Video video) {
    std::ifstream shipped(Platform::Advertise::DefaultAdsSettingsPath());
    // Starting from the shipped file keeps the settings this test does not touch. If the file
    // cannot be read, parse throws and the set-up fails at once.
    nlohmann::json settings = nlohmann::json::parse(shipped);
    // The assignment replaces the whole rewarded entry, so no shipped key under it remains. The
    // nested braces become a JSON object because each inner pair starts with a string. A fill rate
    // of 0.0 is the case without videos, 1.0 the one where they load.
    settings["network"]["rewarded"] = {{"latency", 0.2},
                                       {"fill_rate", video == Video::NoneLoaded ? 0.0 : 1.0}};
    // NoneLoaded falls under "watch" as well, which makes no difference, since no video then opens
    // for the viewer.
    settings["headless"]["rewarded"] = {{"does", video == Video::ClosedEarly ? "close" : "watch"},
                                        {"after", 0.5}};
    const auto path = directory / "ads.json";
    // The stream is a temporary and closes at the semicolon, so the file is complete on disk when
    // its path is returned.
    std::ofstream(path) << settings.dump();
    return path;
}

// Runs once for each row. SetUp starts a game on that row's ad network, and the test body prepares
// the board, clicks and compares the outcome with the row.
class BoosterVideoThreadsTest : public GameTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        // Has to come before Boot, which builds the ad network from this set-up. The second value
        // switches on the viewer that watches or closes the videos, as nobody presses their
        // buttons here.
        Game::SetAdsSetup({WriteAdsSettings(mAds.Path(), GetParam().video), true});
        Boot();
        Parameter<std::int64_t>("ScoreMax")->SetValue(10);
        StartGame();
    }
    // The ads set-up is not part of the fixture and outlives it, so it is put back to its default.
    // Otherwise the next test in this process would start with a path into this test's directory.
    void TearDown() override { Game::SetAdsSetup({}); }

    Game::Menus::UIGame& Screen() { return *Container().Resolve<Game::Menus::UIGame>(); }
    // The message window is the message service's, not the container's.
    static const Game::Menus::UIMessage* MessageWindow() {
        // Looks at the roots' own components, not at their children, and gives null if none has
        // the window. The test asserts on that before it reads the window.
        for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
            if (const auto* window =
                    Engine::Scene::Root(i)->GetComponent<Game::Menus::UIMessage>()) {
                return window;
            }
        }
        return nullptr;
    }

    // Calls the screen's click methods directly, without pointer events, so the position of the
    // buttons and what covers them play no part.
    void Click(Booster booster) {
        switch (booster) {
            case Booster::Undo:
                Screen().ClickUndo();
                break;
            case Booster::Destroy:
                Screen().ClickDestroy();
                break;
            case Booster::Upgrade:
                Screen().ClickUpgrade();
                break;
        }
    }

    // The cast cuts to whole frames, so the time stepped may be up to a frame short. The waits in
    // the test are chosen with room for that.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Delta)); }

    // Every booster's events in order: the row's booster's without their prefix, the others'
    // whole.
    std::vector<std::string> Statuses() const {
        // Keeping the other boosters' lines whole makes a stray event fail the comparison. In a
        // Destroy row, a line for OnDestroyUseStart becomes "Start", while one for OnUndoUseStart
        // stays as logged and matches no expected status.
        std::vector<std::string> statuses;
        for (const Engine::LogLine& line : Log.Lines()) {
            // No prefix is the beginning of another, so a line is added once at the most.
            for (const Booster booster : {Booster::Undo, Booster::Destroy, Booster::Upgrade}) {
                const std::string prefix = EventPrefix(booster);
                if (line.message.starts_with(prefix)) {
                    statuses.push_back(EventPrefix(booster) == EventPrefix(GetParam().booster)
                                           ? line.message.substr(prefix.size())
                                           : line.message);
                }
            }
        }
        return statuses;
    }

    // Holds the ads.json that SetUp names in the ads set-up; as a member it is still there while
    // the game runs.
    Support::TempDirectory mAds;
};

// Prepares the board, waits for the ad, sets the count, clicks, plays the booster out, and then
// compares count, events, message window, board and errors with the row.
TEST_P(BoosterVideoThreadsTest, TheCountTheMessageAndTheEventsFollowTheDecisionTable) {
    const Row& row = GetParam();
    // Undo needs a finished turn to take back, so the board is swiped once. This also holds for
    // Undo rows whose video fails: with a turn in hand, an unchanged board proves that the booster
    // did not run.
    if (row.booster == Booster::Undo && row.board == Board::Applied) {
        SetBoard({"....", "....", "..00", "...."});
        Swipe(Game::Mechanics::Directions::Left);
        ASSERT_TRUE(Settle());
    } else {
        // No turn is played on this board, which is why Undo is refused on it. For the other two
        // it offers a relic of level 0 to aim at.
        SetBoard({"....", "....", "01..", "...3"});
    }
    // The boosters' buttons settle and the first video has loaded.
    StepSeconds(1.5f);
    auto count = Parameter<std::int64_t>(CountKey(row.booster));
    // Set only after the wait, just ahead of the click, so that the count the booster finds is the
    // row's and nothing earlier has used it.
    count->SetValue(row.count);
    // Taken after any swipe has settled, so a difference later on comes from the booster and not
    // from the turn.
    const auto before = Levels();

    Click(row.booster);
    // A video plays for five seconds; none, or one closed early, is over at once.
    StepSeconds(row.count == 0 && row.video == Video::Watched ? 7.0f : 1.0f);
    if (row.booster != Booster::Undo) {
        // Destroy and Upgrade wait for a cell: the relic of level 0 is marked, the 3 is not.
        StepSeconds(1.5f);
        if (row.board == Board::Applied) {
            // The cell is column 0, row 1 counted from the bottom, which is the 0 in "01..". In
            // rows without an earned booster the tap is made too, and must change nothing.
            Tap({0, 1});
        } else {
            // Cancelling while the booster waits for a cell must keep it: a free one stays at its
            // old count, and one earned by a video stays at 1.
            Screen().ClickCancel();
        }
        StepSeconds(2.5f);
    }
    ASSERT_TRUE(Settle());

    // UpgradeFreeApplied goes from 1 to 0 here, while UpgradeVideoGivenUp goes from 0 to 1.
    EXPECT_EQ(count->Value(), row.countAfter);
    // The comparison includes the order and the number of events, so a status sent twice fails as
    // well.
    EXPECT_EQ(Statuses(), row.statuses);
    const auto* message = MessageWindow();
    ASSERT_NE(message, nullptr);
    // Checked in both directions: the window has to be open where the row says so and closed
    // everywhere else.
    EXPECT_EQ(message->GetGameObject().ActiveSelf(), row.message);
    if (row.message) {
        EXPECT_EQ(message->Message->GetText(), Game::Menus::AdFlow::BoosterVideoNotAvailable);
    }
    // The board may differ only if the booster was applied and also paid for, by count or by a
    // watched video. DestroyVideoClosedEarly is Applied, but has count 0 and no watched video, so
    // the board has to be the same.
    const bool changed = Levels() != before;
    EXPECT_EQ(changed,
              row.board == Board::Applied && (row.count > 0 || row.video == Video::Watched));
    // A network without videos reports its failed loads; nothing else may go wrong.
    for (const std::string& error : Errors()) {
        // The loop accepts a log without errors too. In rows where videos do load, other errors
        // still fail the test.
        EXPECT_NE(error.find("Failed to load rewarded"), std::string::npos) << error;
    }
}

// The free rows run on a network without videos on purpose: had the game asked for one, "AdError"
// would appear among their statuses. The video rows then take each booster through a watched
// video, one closed early and none at all.
INSTANTIATE_TEST_SUITE_P(Rows, BoosterVideoThreadsTest,
                         ::testing::Values(Row{"UndoFreeApplied",
                                               Booster::Undo,
                                               2,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               1,
                                               false,
                                               {"Start", "Free"}},
                                           Row{"UndoFreeRefused",
                                               Booster::Undo,
                                               2,
                                               Video::NoneLoaded,
                                               Board::Refused,
                                               2,
                                               false,
                                               {"Start"}},
                                           Row{"DestroyFreeApplied",
                                               Booster::Destroy,
                                               2,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               1,
                                               false,
                                               {"Start", "Free"}},
                                           Row{"DestroyFreeGivenUp",
                                               Booster::Destroy,
                                               2,
                                               Video::NoneLoaded,
                                               Board::GivenUp,
                                               2,
                                               false,
                                               {"Start", "FreeCancel"}},
                                           Row{"UpgradeFreeApplied",
                                               Booster::Upgrade,
                                               1,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "Free"}},
                                           Row{"UpgradeFreeGivenUp",
                                               Booster::Upgrade,
                                               1,
                                               Video::NoneLoaded,
                                               Board::GivenUp,
                                               1,
                                               false,
                                               {"Start", "FreeCancel"}},
                                           Row{"UndoVideoApplied",
                                               Booster::Undo,
                                               0,
                                               Video::Watched,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdReward"}},
                                           Row{"UndoVideoRefused",
                                               Booster::Undo,
                                               0,
                                               Video::Watched,
                                               Board::Refused,
                                               1,
                                               false,
                                               {"Start", "AdShow"}},
                                           Row{"DestroyVideoApplied",
                                               Booster::Destroy,
                                               0,
                                               Video::Watched,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdReward"}},
                                           Row{"DestroyVideoGivenUp",
                                               Booster::Destroy,
                                               0,
                                               Video::Watched,
                                               Board::GivenUp,
                                               1,
                                               false,
                                               {"Start", "AdShow", "AdRewardCancel"}},
                                           Row{"UpgradeVideoApplied",
                                               Booster::Upgrade,
                                               0,
                                               Video::Watched,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdReward"}},
                                           Row{"UpgradeVideoGivenUp",
                                               Booster::Upgrade,
                                               0,
                                               Video::Watched,
                                               Board::GivenUp,
                                               1,
                                               false,
                                               {"Start", "AdShow", "AdRewardCancel"}},
                                           Row{"UndoVideoClosedEarly",
                                               Booster::Undo,
                                               0,
                                               Video::ClosedEarly,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdCancel"}},
                                           Row{"DestroyVideoClosedEarly",
                                               Booster::Destroy,
                                               0,
                                               Video::ClosedEarly,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdCancel"}},
                                           Row{"UpgradeVideoClosedEarly",
                                               Booster::Upgrade,
                                               0,
                                               Video::ClosedEarly,
                                               Board::Applied,
                                               0,
                                               false,
                                               {"Start", "AdShow", "AdCancel"}},
                                           Row{"UndoNoVideo",
                                               Booster::Undo,
                                               0,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               0,
                                               true,
                                               {"Start", "AdShow", "AdError"}},
                                           Row{"DestroyNoVideo",
                                               Booster::Destroy,
                                               0,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               0,
                                               true,
                                               {"Start", "AdShow", "AdError"}},
                                           Row{"UpgradeNoVideo",
                                               Booster::Upgrade,
                                               0,
                                               Video::NoneLoaded,
                                               Board::Applied,
                                               0,
                                               true,
                                               {"Start", "AdShow", "AdError"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroy and Upgrade share one exclusive slot: while a Destroy's video plays, a second Destroy
// or an Upgrade does nothing more; Undo has no such guard.
class ExclusiveBoosterThreadsTest : public GameTest {
protected:
    // Same order as in the table's fixture: ads set-up, boot, then the game. The video is watched
    // to its end, so it stays open long enough for the other clicks.
    void SetUp() override {
        Game::SetAdsSetup({WriteAdsSettings(mAds.Path(), Video::Watched), true});
        Boot();
        Parameter<std::int64_t>("ScoreMax")->SetValue(10);
        StartGame();
    }
    // Puts the default ads set-up back for the tests that follow.
    void TearDown() override { Game::SetAdsSetup({}); }

    // Counts over the whole log of the test, so the second check would see any further video on
    // top of the first.
    std::size_t Videos() const { return Log.CountContaining("[AdmobAdvertise.RewardedShow]"); }
    // The analytics events of booster use, in order.
    std::vector<std::string> UseEvents() const {
        std::vector<std::string> events;
        for (const std::string& event : LinesAfter("[AnalyticsIntegration] ")) {
            // Keeps names such as OnDestroyUseStart and drops the other events that carry the same
            // tag. The booster's name stays in, since this test is about how events of different
            // boosters interleave.
            if (event.starts_with("On") && event.find("Use") != std::string::npos) {
                events.push_back(event);
            }
        }
        return events;
    }

    // Home of the settings file for this fixture's network.
    Support::TempDirectory mAds;
};

// Clicks all three boosters while a Destroy's video is open, then lets the video end and finishes
// the Destroy on a cell.
TEST_F(ExclusiveBoosterThreadsTest, ASecondDestroyOrAnUpgradeDuringADestroysVideoIsIgnored) {
    // This turn is played to give Undo something to take back. The board set afterwards is the one
    // with a relic to destroy.
    SetBoard({"....", "....", "00..", "...."});
    Swipe(Game::Mechanics::Directions::Right);
    ASSERT_TRUE(Settle());
    SetBoard({"....", "....", "01..", "...3"});
    // Gives the first video time to load; its latency is 0.2 s. Without it the Destroy would find
    // none and end in an error.
    Step(static_cast<int>(1.5f / Delta));
    auto destroy = Parameter<std::int64_t>("BoosterDestroyCount");
    auto upgrade = Parameter<std::int64_t>("BoosterUpgradeCount");
    auto undo = Parameter<std::int64_t>("BoosterUndoCount");
    // With 0 the Destroy has to ask for a video. Upgrade and Undo get 1 each, so they would run
    // free of charge and a blocked click shows as an unchanged count.
    destroy->SetValue(0);
    upgrade->SetValue(1);
    undo->SetValue(1);
    auto& screen = *Container().Resolve<Game::Menus::UIGame>();

    screen.ClickDestroy();
    // One second into a video of five, so the next clicks fall while it is still playing. The
    // assertion confirms that it has opened.
    Step(static_cast<int>(1.0f / Delta));
    ASSERT_EQ(Videos(), 1u);
    // The three clicks come without a frame between them, so they meet the same state: the Destroy
    // holds the slot and its video is open.
    screen.ClickUpgrade();
    screen.ClickDestroy();
    screen.ClickUndo();
    // Together with the second before, this makes 7 s, past the end of the video.
    Step(static_cast<int>(6.0f / Delta));
    EXPECT_EQ(Videos(), 1u) << "no second video";
    EXPECT_EQ(upgrade->Value(), 1) << "the Upgrade did not run";
    EXPECT_EQ(undo->Value(), 0) << "Undo is not guarded";
    // The Destroy goes on after its video: the earned booster waits for a cell.
    EXPECT_EQ(destroy->Value(), 1);
    // Choosing the cell spends the earned booster, taking the count from 1 to 0. The "AdReward"
    // event belongs to this moment and not to the end of the video, so it stands after Undo's
    // events in the list below.
    Tap({0, 1});
    Step(static_cast<int>(2.5f / Delta));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(destroy->Value(), 0);
    // The refused Upgrade still sent its Start; the refused Destroy sent nothing.
    EXPECT_EQ(UseEvents(), (std::vector<std::string>{"OnDestroyUseStart", "OnDestroyUseAdShow",
                                                     "OnUpgradeUseStart", "OnUndoUseStart",
                                                     "OnUndoUseFree", "OnDestroyUseAdReward"}));
}

}  // namespace
