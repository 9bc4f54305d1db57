/*
 * Boots the whole game, drives it with simulated frames and injected presses, and checks its
 * parameters, saved preferences, windows and log. A test boots first, because the container, the
 * parameters and the windows it asks for belong to the running game; it then sets values or
 * presses buttons and steps frames until the effect shows. What has to survive a restart goes
 * through the preference file, while the scene and the dispatcher are shared by the process and
 * are cleared by hand. Waits are bounded by a number of frames, so a stuck game ends in a failed
 * check and not in a hang.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Autoplay.h"
#include "bootstrap/ShortNames.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/Era.h"
#include "framework/Storage.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "screens/UIWin.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using Int = std::int64_t;

// The whole game on its real start-up, in a data directory of its own; it runs the SDKs' worker
// threads.
class WholeGameThreadsTest : public GameSupport::GameTest {
protected:
    // The ads setup is shared by the process, so it is set before a test body can boot the game,
    // and the destructor puts the default back for the tests that follow.
    WholeGameThreadsTest() { Game::SetAdsSetup({std::nullopt, true}); }
    ~WholeGameThreadsTest() override { Game::SetAdsSetup({}); }

    // Needs a preference store that is open on a file: File() holds nothing for a store that lives
    // in memory only.
    static std::filesystem::path DataDirectory() {
        return Engine::PlayerPrefs::Store().File()->parent_path();
    }

    // The game goes to the background and is closed; the next start reads the same directory.
    // As at the end of a process, work the first run left in the dispatcher goes with it.
    void Restart() {
        // The pause goes out while the scene's objects still exist, so that whatever they store in
        // answer is in the preferences before the flush writes them.
        Engine::Scene::BroadcastPause(true);
        Engine::PlayerPrefs::Flush();
        // Taken before Reset, which drops the opened store and with it the path to reopen.
        const auto directory = DataDirectory();
        // The scene is cleared before the dispatcher, so work that is queued while objects are
        // torn down is dropped too and cannot run in the second game.
        Engine::Scene::Clear();
        Engine::Tasks::Dispatcher::Clear();
        Engine::PlayerPrefs::Reset();
        Engine::PlayerPrefs::Open(directory);
        Boot(true);
    }

    // Matches a part of a label, so "1200" is also found in a longer text around it. An empty text
    // would match the first label there is.
    static bool ShowsText(const Engine::GameObject& root, std::string_view text) {
        for (const auto* label : root.GetComponentsInChildren<Engine::Text>(true)) {
            if (label->GetText().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Counts lines and not occurrences: a line that holds the text twice adds one.
    std::size_t LinesWith(std::string_view text) const {
        std::size_t count = 0;
        for (const auto& line : Log.Lines()) {
            count += line.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // The bot plays through the same injected input events as a test could send. Its callback
    // holds this, so the bot must not be stepped once the fixture is gone.
    Game::Autoplay* StartBot() {
        return Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(*RootObject(), [this](const Engine::InputEvent& event) {
                Backend().Inject(event);
            });
    }

    // A press and release on the named button below the window; false while it is not drawn.
    bool PressButton(const Engine::GameObject& window, std::string_view name) {
        // The first graphic of that name decides; a second one with the same name is not tried,
        // even if the first has no place on the screen.
        const Engine::Graphic* found = nullptr;
        for (auto* graphic : window.GetComponentsInChildren<Engine::Graphic>()) {
            if (graphic->GetGameObject().Name() == name) {
                found = graphic;
                break;
            }
        }
        // A missing graphic and one without a screen centre both end as nullopt, so there is one
        // way out for "cannot be pressed", taken before any frame has passed.
        const auto at = found != nullptr ? Engine::EventSystem::ScreenCentre(*found) : std::nullopt;
        if (!at) {
            return false;
        }
        MouseDown(*at);
        // Press and release get a frame each, so the game sees them as two events in time. A
        // successful press thus costs two frames, a failed one none.
        Step(1);
        MouseUp(*at);
        Step(1);
        return true;
    }
    // Steps until done says so, at most limit frames; false on time-out.
    template <class Done>
    bool StepUntil(Done done, int limit = 900) {
        // The condition is asked before each step and once more after the loop, so the effect of
        // the last frame still counts: a limit of 900 allows 900 steps and 901 questions. Once it
        // holds it is asked a second time straight away, so a condition that acts, such as one
        // that presses a button, must hold twice in a row.
        for (int i = 0; i < limit && !done(); ++i) {
            Step(1);
        }
        return done();
    }
};

TEST_F(WholeGameThreadsTest, AFirstStartHasEveryValueAtItsStartAndHomeAfterTheAnalytics) {
    Boot(true);
    for (const auto* name :
         {"ScoreMax", "ItemLevelMax", "BoosterUndoCount", "BoosterDestroyCount",
          "BoosterUpgradeCount", "RewardScore", "RewardRecord", "RewardArtifact"}) {
        EXPECT_EQ(Parameter<Int>(name)->Value(), 0) << name;
    }
    EXPECT_TRUE(Parameter<bool>("IsSoundEnabled")->Value());
    EXPECT_EQ(Parameter<std::int32_t>("MaxTransitionsLength")->Value(), 250);
    const auto& steps = RootObject()->Steps();
    const auto at = [&steps](std::string_view step) {
        // A step that is not in the list gets the list's size as its index. Both checks below then
        // fail: a missing AnalyticsWait is not less than any index, and a missing UIHome gives
        // size + 1 where size is expected.
        return std::find(steps.begin(), steps.end(), step) - steps.begin();
    };
    EXPECT_LT(at("AnalyticsWait"), at("UIHome"));
    EXPECT_EQ(at("UIHome") + 1, static_cast<std::ptrdiff_t>(steps.size()));
    // Home comes in over the next frames, before the first game starts by itself.
    Step(Frames(0.5f));
    EXPECT_TRUE(Container().Resolve<Game::Menus::UIHome>()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Level().IsPlaying());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WholeGameThreadsTest, TheSoundSwitchMutesAndUnmutesBothChannels) {
    Boot();
    const auto player = Container().Resolve<Platform::SoundPlayer::SoundsPlayer>();
    // Both channels must start unmuted, or the checks after switching off would prove nothing.
    ASSERT_FALSE(player->IsMuteSounds());
    ASSERT_FALSE(player->IsMuteMusic());
    // No frame is stepped between setting the value and asking the player: the switch has to act
    // within SetValue.
    Parameter<bool>("IsSoundEnabled")->SetValue(false);
    EXPECT_TRUE(player->IsMuteSounds());
    EXPECT_TRUE(player->IsMuteMusic());
    Parameter<bool>("IsSoundEnabled")->SetValue(true);
    EXPECT_FALSE(player->IsMuteSounds());
    EXPECT_FALSE(player->IsMuteMusic());
}

TEST_F(WholeGameThreadsTest, ASecondStartRestoresWhatTheFirstLeft) {
    Boot(true);
    // These values all differ from those of a first start (counters at 0, sound on), so a default
    // cannot pass for a restored value.
    Parameter<Int>("ScoreMax")->SetValue(1200);
    Parameter<Int>("ItemLevelMax")->SetValue(4);
    Parameter<Int>("BoosterUndoCount")->SetValue(3);
    Parameter<Int>("BoosterDestroyCount")->SetValue(2);
    Parameter<Int>("BoosterUpgradeCount")->SetValue(1);
    Parameter<Int>("RewardScore")->SetValue(500);
    Parameter<Int>("RewardArtifact")->SetValue(3);
    Parameter<bool>("IsSoundEnabled")->SetValue(false);
    Container().Resolve<Platform::Score::ScoreService>()->SetScore(1200);
    Container().Resolve<Platform::Score::ScoreService>()->UpdateName("Ada");
    // A copy of the state, since the service it comes from goes away with the first run.
    const auto era = Container().Resolve<Frame::Era<bool>>("LimitedOfferEra")->GetState();

    Restart();
    // Everything is looked up again from here on, so the answers come from the second start and
    // not from objects of the first.
    EXPECT_EQ(Parameter<Int>("ScoreMax")->Value(), 1200);
    EXPECT_EQ(Parameter<Int>("ItemLevelMax")->Value(), 4);
    EXPECT_EQ(Parameter<Int>("BoosterUndoCount")->Value(), 3);
    EXPECT_EQ(Parameter<Int>("BoosterDestroyCount")->Value(), 2);
    EXPECT_EQ(Parameter<Int>("BoosterUpgradeCount")->Value(), 1);
    EXPECT_EQ(Parameter<Int>("RewardScore")->Value(), 500);
    EXPECT_EQ(Parameter<Int>("RewardArtifact")->Value(), 3);
    EXPECT_FALSE(Parameter<bool>("IsSoundEnabled")->Value());
    const auto scores = Container().Resolve<Platform::Score::ScoreService>();
    ASSERT_NE(scores->GetExist(), nullptr);
    EXPECT_EQ(scores->GetExist()->Name, "Ada");
    EXPECT_EQ(scores->GetExist()->Score, 1200);
    // An equal start time shows that the saved era was taken up again; a newly begun one would
    // have its own start.
    EXPECT_EQ(Container().Resolve<Frame::Era<bool>>("LimitedOfferEra")->GetState().Start.value,
              era.Start.value);
    // The storage loaded before home bound to the best score.
    Step(Frames(1.0f));
    EXPECT_TRUE(ShowsText(Container().Resolve<Game::Menus::UIHome>()->GetGameObject(), "1200"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A player's file from an earlier version must still read: every saved value keeps its key and
// the form it is written in (64-bit counters and records as the JSON of their entry, the sound
// switch as 1 / 0), and nothing else is saved.
TEST_F(WholeGameThreadsTest, EverySavedValueKeepsItsKeyAndItsStoredForm) {
    Boot(true);
    const std::vector<std::string> counters = {"ScoreMax",
                                               "ItemLevelMax",
                                               "BoosterUndoCount",
                                               "BoosterDestroyCount",
                                               "BoosterUpgradeCount",
                                               "RewardScore",
                                               "RewardRecord",
                                               "RewardArtifact"};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // Gives each counter its own value, from 3 for ScoreMax to 10 for RewardArtifact, so that
        // two swapped keys would show and none is left at 0.
        Parameter<Int>(counters[i])->SetValue(static_cast<Int>(i) + 3);
    }
    Parameter<bool>("IsSoundEnabled")->SetValue(false);
    // Puts the storage's entries into the preferences; the checks below read them from the store
    // in memory, so no restart is needed.
    Container().Resolve<Frame::Storage>()->Save();

    std::vector<std::string> keys;
    for (const auto& [key, value] : Engine::PlayerPrefs::Store().Values()) {
        keys.push_back(key);
    }
    // The whole list is compared, so an extra key fails as a missing one does. The names are in
    // alphabetical order, and a newly saved value has to be inserted at its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"BoosterDestroyCount", "BoosterUndoCount",
                                              "BoosterUpgradeCount", "IsReducedMotion",
                                              "IsSoundEnabled", "ItemLevelMax", "LeaderBoardState",
                                              "LimitedOfferEra", "RewardArtifact", "RewardQueue",
                                              "RewardRecord", "RewardScore", "ScoreMax"}));
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // For i = 0 the expected text is {"Name":"ScoreMax","Value":3}, without any spaces.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(counters[i]),
                  R"({"Name":")" + counters[i] + R"(","Value":)" + std::to_string(i + 3) + "}");
    }
    const auto* sound = Engine::PlayerPrefs::Find("IsSoundEnabled");
    ASSERT_NE(sound, nullptr);
    // std::get throws for another kind of value, so this checks the stored type along with the
    // number.
    EXPECT_EQ(std::get<std::int32_t>(*sound), 0);
    const auto* motion = Engine::PlayerPrefs::Find("IsReducedMotion");
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*motion), 0);
    for (const auto* record : {"LimitedOfferEra", "LeaderBoardState", "RewardQueue"}) {
        // Only the start of these entries is fixed here; the record that follows "Value" is left
        // open.
        EXPECT_TRUE(Engine::PlayerPrefs::GetString(record).starts_with(std::string(R"({"Name":")") +
                                                                       record + R"(","Value":)"))
            << record << ": " << Engine::PlayerPrefs::GetString(record);
    }
}

TEST_F(WholeGameThreadsTest, WithBothRemoteSwitchesOffNoBannerIsAskedForAndNoInterstitialShown) {
    // Written before the boot, which reads it. The temporary stream closes at the end of the
    // statement, so the text is in the file by then.
    std::ofstream(DataDirectory() / "remote-config.json")
        << R"({"is_banner_enabled": false, "is_interstitial_enabled": false})";
    Boot();
    ASSERT_FALSE(Parameter<bool>("IsBannerEnabled")->Value());
    ASSERT_FALSE(Parameter<bool>("IsInterstitialEnabled")->Value());
    auto* bot = StartBot();
    for (int session = 0; session < 2; ++session) {
        // A session may take 20000 frames. The second one relies on the Reset below: were the bot
        // still at game over, this loop would end without a frame.
        for (int i = 0; i < 20000 && !bot->IsGameOver(); ++i) {
            Step(1);
        }
        ASSERT_TRUE(bot->IsGameOver()) << "session " << session;
        bot->Reset();
    }
    EXPECT_EQ(LinesWith("BannerShow"), 0u);
    EXPECT_EQ(LinesWith("InterstitialShow"), 0u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WholeGameThreadsTest, AWholeSessionFromHomeThroughTheOfferToTheWinScreenAndTheNextGame) {
    Boot();
    // Not a first play: no tutorial, and the game starts from home's play button.
    Parameter<Int>("ScoreMax")->SetValue(5);
    auto& home = Container().Resolve<Game::Menus::UIHome>()->GetGameObject();
    auto* offer = Container().Resolve<Game::Menus::UIContinue>().get();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    // The press fails for as long as the button is not drawn, so this tries again frame by frame
    // until home has come in and a level runs.
    ASSERT_TRUE(StepUntil([&] { return PressButton(home, "Play") && Level().IsPlaying(); }));
    Step(Frames(3.0f));
    ASSERT_TRUE(Settle());

    // No move left: the offer; its video takes the last turn back and play goes on.
    SetBoard({"0123", "4567", "89a0", "123."});
    // The gap ends the last row, so the swipe turns "123." into ".123" and the new item fills the
    // freed cell. The board is then full, and no two neighbours among the items set here are
    // equal.
    Swipe(Game::Mechanics::Directions::Right);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Board().IsMoveAvailable());
    ASSERT_TRUE(
        StepUntil([&] { return offer->GetGameObject().ActiveSelf() && offer->IsReadyForClose(); }));
    ASSERT_TRUE(PressButton(offer->GetGameObject(), "Continue"));
    ASSERT_TRUE(StepUntil([&] { return !offer->GetGameObject().ActiveSelf(); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
    // With the turn taken back the gap is there again, so the same swipe below ends the game a
    // second time without a new board.
    EXPECT_TRUE(Board().IsMoveAvailable());

    // No move left again, declined: the win screen over home, with the best score kept.
    Swipe(Game::Mechanics::Directions::Right);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Board().IsMoveAvailable());
    ASSERT_TRUE(
        StepUntil([&] { return offer->GetGameObject().ActiveSelf() && offer->IsReadyForClose(); }));
    ASSERT_TRUE(PressButton(offer->GetGameObject(), "Close"));
    ASSERT_TRUE(StepUntil([&] { return win->IsAppeared(); }));
    EXPECT_TRUE(Parameter<bool>("IsGameOver")->Value());
    const Int score = Parameter<Int>("Score")->Value();
    // The best score only rises: a game that ends with 3 leaves the 5 set above, one that ends
    // with 12 gives 12.
    EXPECT_EQ(Parameter<Int>("ScoreMax")->Value(), std::max<Int>(5, score));

    // Play again, then home's play: a second game on a fresh board.
    ASSERT_TRUE(PressButton(win->GetGameObject(), "Replay"));
    ASSERT_TRUE(StepUntil([&] { return PressButton(home, "Play") && Level().IsPlaying(); }));
    Step(Frames(3.0f));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
    // Has to agree with the board's own count, so an item left over from the first game would show
    // here.
    EXPECT_EQ(LiveItems(), 3u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
