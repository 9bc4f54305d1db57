/*
 * Boots the game against files on disk and checks how its analytics start-up, remote configuration
 * and developer screen behave. A test that needs its own analytics settings or remote file writes
 * them first, because the start-up reads them. It then boots, steps frames and judges by
 * parameters, logged errors, the event file or the banner's height. Tests that look inside the
 * start-up's wait build the game directly and step it themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // the event lines, read back

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/ModelPlayerStat.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "platform/developer/Configuration.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDirectory.h"

namespace {

using Game::Mechanics::Directions;
using GameSupport::GameTest;

// Adds file access, root lookup and the F12 key to the common game fixture. Booting is left to the
// tests, since some must write their files before it.
class AnalyticsStartUpThreadsTest : public GameTest {
protected:
    // Follows the preferences store's own file, so the event file and the remote file are found
    // beside it, wherever the harness has put the store.
    std::filesystem::path DataDirectory() const {
        return Engine::PlayerPrefs::Store().File()->parent_path();
    }
    // Reads the file afresh at each call, one JSON object a line, so the result holds what has
    // been written so far, in file order. No file gives an empty vector; a line that is not JSON
    // makes parse throw, which fails the test.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::ifstream in(DataDirectory() / "analytics.jsonl");
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["name"] == name) {
                events.push_back(std::move(event));
            }
        }
        return events;
    }

    // Searches the scene's roots, not their children, and returns the first with that name, or
    // null. Inactive roots are found too: the developer screen is looked up this way while it is
    // closed.
    static Engine::GameObject* Root(std::string_view name) {
        for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
            if (Engine::Scene::Root(i)->Name() == name) {
                return Engine::Scene::Root(i);
            }
        }
        return nullptr;
    }
    // Press and release get a frame each, so one call is one complete key stroke and the next call
    // counts as a new press.
    void PressF12() {
        Backend().Inject(Engine::KeyEvent{Engine::KeyCode::F12, true});
        Step(1);
        Backend().Inject(Engine::KeyEvent{Engine::KeyCode::F12, false});
        Step(1);
    }

    // The shipped content, with analytics settings of the test's own.
    void UseAnalyticsSettings(const std::string& settings) {
        // Links the shipped entries except config, which has to be a real directory here: a link
        // to it would leave no place for a different analytics.json.
        for (const auto& entry : std::filesystem::directory_iterator(Support::AssetDirectory())) {
            if (entry.path().filename() != "config") {
                std::filesystem::create_symlink(entry.path(),
                                                mAssets.Path() / entry.path().filename());
            }
        }
        std::filesystem::create_directory(mAssets.Path() / "config");
        for (const auto& entry :
             std::filesystem::directory_iterator(Support::AssetDirectory() / "config")) {
            if (entry.path().filename() != "analytics.json") {
                std::filesystem::create_symlink(
                    entry.path(), mAssets.Path() / "config" / entry.path().filename());
            }
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the resource root moves. Call this helper before the game is built, or the start-up
        // reads the shipped settings.
        std::ofstream(mAssets.Path() / "config" / "analytics.json") << settings;
        Engine::Resources::SetRoot(mAssets.Path());
    }

    // The remote file says the word; the game boots; the banner switch is off before the ad
    // mediator starts, so the banner is never shown.
    void ExpectBannerOffWith(const std::string& word) {
        // Written before Boot, because the switch has to be off by the time the start-up ends.
        std::ofstream(DataDirectory() / "remote-config.json")
            << R"({"is_banner_enabled": ")" << word << R"("})";
        Engine::LogCapture log;
        Boot();
        EXPECT_FALSE(Parameter<bool>("IsBannerEnabled")->Value()) << word;
        EXPECT_TRUE(Parameter<bool>("IsInterstitialEnabled")->Value()) << word;
        // A banner would be up about a second after the start; it is never shown.
        for (int frame = 0; frame < static_cast<int>(2.0f / Delta); ++frame) {
            // Checked after each single frame, so a banner that flashed up and went away would
            // still be caught. ASSERT_EQ returns from this helper only, which is enough as its
            // callers do nothing after it.
            Step(1);
            ASSERT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f) << word << " " << frame;
        }
        EXPECT_EQ(log.CountContaining("[AdmobAdvertise.BannerShow]"), 0u) << word;
        EXPECT_GE(log.CountContaining("[AdmobAdvertise.BannerHide]"), 1u) << word;
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }

private:
    // Holds the links and the changed settings. The resource root points into it once
    // UseAnalyticsSettings has run, so it has to live as long as the fixture.
    Support::TempDirectory mAssets;
};

TEST_F(AnalyticsStartUpThreadsTest, TheAnalyticsWaitEndsInTheFirstFrameWithTheShippedSettings) {
    Boot();
    EXPECT_TRUE(Container().Resolve<Platform::Analytics::AnalyticsService>()->IsInitialized());
    const auto table = Container().Resolve<Platform::Analytics::RemoteConfigParameters>();
    EXPECT_EQ(
        table->Parameters(),
        (std::vector<std::string>{"is_banner_enabled", "is_interstitial_enabled",
                                  "interstitial_pacing_seconds", "interstitial_first_seconds"}));
    const auto stat = Container().Resolve<DefaultNamespace::ModelPlayerStat>();
    // Compares the parameters themselves, not their numbers: the statistics must refer to the
    // game's own objects, so that a later change of the score is seen there as well.
    EXPECT_EQ(stat->Score, Parameter<std::int64_t>("Score"));
    EXPECT_EQ(stat->BoosterUpgradeCount, Parameter<std::int64_t>("BoosterUpgradeCount"));
    EXPECT_EQ(stat->BoosterDestroyCount, Parameter<std::int64_t>("BoosterDestroyCount"));
    EXPECT_TRUE(Parameter<bool>("IsBannerEnabled")->Value());
    EXPECT_TRUE(Parameter<bool>("IsInterstitialEnabled")->Value());
}

TEST_F(AnalyticsStartUpThreadsTest, TwoSwipesSendRoundNumbersZeroThenOne) {
    Boot();
    StartGame();
    ASSERT_EQ(Events("on_play_button_clicked").size(), 1u);
    // A single relic in the bottom left corner can slide right and then up, so both swipes are
    // turns that count. Settle lets the first turn finish before the second swipe.
    SetBoard({"....", "....", "....", "0..."});
    Swipe(Directions::Right);
    ASSERT_TRUE(Settle());
    Swipe(Directions::Top);
    ASSERT_TRUE(Settle());
    const auto rounds = Events("on_next_round");
    ASSERT_EQ(rounds.size(), 2u);
    // The event carries the number from before the turn is counted: 0 and 1 are sent, while the
    // parameter ends at 2.
    EXPECT_EQ(rounds[0]["params"]["round_number"], 0);
    EXPECT_EQ(rounds[1]["params"]["round_number"], 1);
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 2);
}

TEST_F(AnalyticsStartUpThreadsTest, ARemoteFalseSwitchesTheBannerOff) {
    ExpectBannerOffWith("false");
}

TEST_F(AnalyticsStartUpThreadsTest, ARemoteFalseInCapitalsSwitchesTheBannerOff) {
    ExpectBannerOffWith("FALSE");
}

TEST_F(AnalyticsStartUpThreadsTest, F12OpensTheDeveloperScreenOverEverythingAndClosesItAgain) {
    Boot();
    auto* screen = Root("Configuration");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveInHierarchy());
    PressF12();
    EXPECT_TRUE(screen->ActiveInHierarchy());
    const int order = screen->GetComponent<Engine::Canvas>()->EffectiveSortingOrder();
    // Counts the canvases compared, so the check of the sorting order cannot pass on a loop that
    // met none.
    std::size_t others = 0;
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        auto* root = Engine::Scene::Root(i);
        for (const auto* canvas : root->GetComponentsInChildren<Engine::Canvas>(true)) {
            if (root != screen) {
                ++others;
                EXPECT_GT(order, canvas->EffectiveSortingOrder()) << root->Name();
            }
        }
    }
    EXPECT_GT(others, 3u) << "the windows' canvases";
    PressF12();
    EXPECT_FALSE(screen->ActiveInHierarchy());
}

TEST_F(AnalyticsStartUpThreadsTest, TheBoardIgnoresSwipesWhileTheDeveloperScreenIsOpen) {
    Boot();
    StartGame();
    SetBoard({"....", "....", "....", "0..."});
    PressF12();
    Swipe(Directions::Right);
    // Plain frames give a swipe that got through time to show, both on the board and in the round
    // number.
    Step(10);
    EXPECT_EQ(Levels()[3], "0...");
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 0);
    PressF12();
    Swipe(Directions::Right);
    ASSERT_TRUE(Settle());
    // The relic slid to the right end; the turn's new relic may land anywhere else, in this row
    // too, as the random stream has it.
    EXPECT_EQ(Levels()[3].back(), '0');
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 1);
}

// The arrows, W A S D, U and M belong to the developer screen's fields while it is open; its
// log ends above the banner, and Log and Track each say there that they sent.
TEST_F(AnalyticsStartUpThreadsTest, TheDeveloperScreenKeepsTheKeysAndShowsWhatItSent) {
    Boot();
    StartGame();
    SetBoard({"....", "....", "....", "0..."});
    const bool sound = Parameter<bool>("IsSoundEnabled")->Value();
    PressF12();
    for (const Engine::KeyCode key :
         {Engine::KeyCode::Right, Engine::KeyCode::D, Engine::KeyCode::W, Engine::KeyCode::M}) {
        // The key is down for one frame and up for two before the next one, so the four strokes do
        // not run into each other.
        Backend().Inject(Engine::KeyEvent{key, true});
        Step(1);
        Backend().Inject(Engine::KeyEvent{key, false});
        Step(2);
    }
    Step(10);
    EXPECT_EQ(Levels()[3], "0...");
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 0);
    EXPECT_EQ(Parameter<bool>("IsSoundEnabled")->Value(), sound);

    auto* screen = Root("Configuration");
    auto* configuration = screen->GetComponent<Platform::Test::Configuration>();
    ASSERT_NE(configuration, nullptr);
    // Calls the handlers directly instead of clicking buttons. Both must leave their line in the
    // same output text, so the second may not replace the first.
    configuration->AnalyticsLog();
    configuration->AnalyticsTrack();
    Step(2);
    const std::string& log = configuration->LogOutput->GetText();
    EXPECT_NE(log.find("Log sent: level_up("), std::string::npos) << log;
    EXPECT_NE(log.find("Track sent: install("), std::string::npos) << log;
    // The log's bottom edge, in screen pixels, is above the tallest banner.
    Engine::DrawList draw;
    draw.Build(Engine::Screen::Width(), Engine::Screen::Height());
    for (const auto& item : draw.Items()) {
        if (item.renderable->GetGameObject().Name() != "Log") {
            continue;
        }
        const Engine::Vector2 low = item.context.toClip.Apply(item.context.rect.Min());
        // Clip space runs from -1 at the bottom to 1 at the top, hence the shift and the half. For
        // example, -0.5 on a screen 1000 pixels high is 0.5 * 0.5 * 1000 = 250 pixels from the
        // bottom.
        const float bottom = (low.y + 1.0f) * 0.5f * static_cast<float>(Engine::Screen::Height());
        EXPECT_GE(bottom, Sdk::Overlay::BannerStrip::Height);
    }
    PressF12();
    // With the screen closed the same arrow is a turn again. A round number of exactly 1 also
    // shows that the earlier presses were dropped and not kept for later.
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Right, true});
    Step(1);
    Backend().Inject(Engine::KeyEvent{Engine::KeyCode::Right, false});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 1);
}

TEST_F(AnalyticsStartUpThreadsTest, AFailedAnalyticsStartIsOneErrorAndTheGameGoesOn) {
    UseAnalyticsSettings(R"({"dependency_status": "unavailable_other"})");
    Boot();
    EXPECT_FALSE(Container().Resolve<Platform::Analytics::AnalyticsService>()->IsInitialized());
    // Stops the test here unless there is exactly one error, since the next line indexes the
    // first.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("unavailable_other"), std::string::npos) << Errors()[0];
    // The first launch starts its game from the home window, two seconds on.
    Step(static_cast<int>(2.1f / Delta) + 1);
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_TRUE(Parameter<bool>("IsBannerEnabled")->Value());
}

TEST_F(AnalyticsStartUpThreadsTest, TheStartUpWaitsForASlowAnalyticsStart) {
    // The two delays add up to 0.6 s: at 0.5 s the root must still be waiting, and a frame past
    // 0.7 s it must have started.
    UseAnalyticsSettings(R"({"dependency_check_delay": 0.3, "fetch_delay": 0.3})");
    // Built without Boot, so that the test can look at the root before it has started.
    auto* root = Game::BuildGame();
    Step(static_cast<int>(0.5f / Delta));
    EXPECT_FALSE(root->IsStarted());
    Step(static_cast<int>(0.2f / Delta) + 1);
    EXPECT_TRUE(root->IsStarted());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AnalyticsStartUpThreadsTest,
       ADamagedRemoteConfigurationIsOneErrorAndTheGameStartsWithDefaults) {
    // The text breaks off inside the word false and never closes its brace, so it is not valid
    // JSON.
    std::ofstream(DataDirectory() / "remote-config.json") << R"({"is_banner_enabled": fal)";
    Boot();
    EXPECT_TRUE(RootObject()->IsStarted());
    EXPECT_TRUE(Parameter<bool>("IsBannerEnabled")->Value());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(AnalyticsStartUpThreadsTest, ADelayOutOfRangeIsOneErrorAndTheStartUpGoesOnAtOnce) {
    // 1e300 is valid JSON and a finite double, so it is the range check, not the parser, that has
    // to turn it down.
    UseAnalyticsSettings(R"({"dependency_check_delay": 1e300})");
    Boot();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(
        Errors()[0].find("\"dependency_check_delay\" is not a number of seconds from 0 to 60"),
        std::string::npos)
        << Errors()[0];
}

TEST_F(AnalyticsStartUpThreadsTest, AServiceThatDoesNotAnswerIsWaitedForUpToItsLimitAndNoLonger) {
    // A delay of 50 s is inside the accepted range of 0 to 60, yet longer than the root is willing
    // to wait, so the limit ends the wait and not an error.
    UseAnalyticsSettings(R"({"fetch_delay": 50})");
    std::ofstream(DataDirectory() / "remote-config.json") << R"({"is_banner_enabled": "false"})";
    // Collects the root's own log lines at each call; it is used twice, to show that the late
    // answer adds no second line.
    const auto rootLines = [this] {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : Log.Lines()) {
            if (line.message.find("[Root]") != std::string::npos) {
                lines.push_back(line.message);
            }
        }
        return lines;
    };
    auto* root = Game::BuildGame();
    // Stops two frames short of the limit; the four frames further down end two frames past it.
    // The margin keeps rounding of frame times from deciding the test.
    Step(Frames(Game::Root::AnalyticsWaitLimit) - 2);
    EXPECT_FALSE(root->IsStarted());
    // Nothing but the scene is drawn while the start-up waits: no window, half built.
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        const auto* object = Engine::Scene::Root(i);
        EXPECT_FALSE(object->Name().starts_with("UI.") && object->ActiveInHierarchy())
            << object->Name();
    }
    Step(4);
    ASSERT_TRUE(root->IsStarted());
    const auto warnings = rootLines();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without its remote values"), std::string::npos) << warnings[0];
    Step(2);
    EXPECT_TRUE(Root("UI.Home")->ActiveInHierarchy());
    EXPECT_TRUE(Root("UI.Base")->ActiveInHierarchy());
    // The answer that comes at last changes no switch the game has read.
    Step(Frames(45.0f));
    EXPECT_TRUE(
        root->GetContainer()->Resolve<Frame::Signals::Parameter<bool>>("IsBannerEnabled")->Value());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(rootLines().size(), 1u);
}

}  // namespace
