#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "presentation/items/ItemFactory.h"
#include "screens/UIContinue.h"
#include "screens/UILeaderboard.h"
#include "screens/UIReward.h"
#include "screens/UIShop.h"
#include "screens/UIWin.h"
#include "sdk/overlay/FullScreenAd.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/bootstrap/ThrowCounter.h"

namespace {

using GameSupport::GameTest;

// Large steps and no rendering keep a whole game to a few hundred frames.
class AutoplayTest : public GameTest {
protected:
    // Each game is about a thousand frames of the whole scene: an optimised build plays one in
    // about 0.3 s, so the full soak runs there; debug and sanitizer builds, many times slower,
    // keep to a few games.
#ifdef NDEBUG
    static constexpr int Sessions = 50;
#else
    static constexpr int Sessions = 3;
#endif
    static constexpr int FrameLimit = 20000;

    // Nobody presses a full-screen ad's close button here: a viewer closes it, as in headless
    // runs.
    AutoplayTest() : GameTest(0.1f) {
        Game::SetAdsSetup({std::nullopt, true});
    }
    ~AutoplayTest() override {
        Game::SetAdsSetup({});
    }

    Game::Autoplay* StartBot(bool withRewards = false) {
        Boot(withRewards);
        return Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(*RootObject(), [this](const Engine::InputEvent& event) {
                Backend().Inject(event);
            });
    }

    // Steps until the bot's game is over; false on time-out.
    bool PlayOut(Game::Autoplay& bot) {
        for (int i = 0; i < FrameLimit; ++i) {
            if (bot.IsGameOver()) {
                return true;
            }
            Step(1);
        }
        return bot.IsGameOver();
    }
};

// Expected failures are values: once the game runs, whole games of frames — turns, their
// animations, the continue offer, the next game — throw nothing, not even caught exceptions.
TEST_F(AutoplayTest, FramesOfPlayThrowNoException) {
    const std::int64_t before = ThrowCounter::Count();
    try {
        throw std::runtime_error("the counter sees throws");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(ThrowCounter::Count(), before + 1);

    auto* bot = StartBot();
    Step(2);
    const std::int64_t playing = ThrowCounter::Count();
    for (int game = 0; game < 2; ++game) {
        ASSERT_TRUE(PlayOut(*bot)) << "game " << game;
        bot->Reset();
    }
    EXPECT_EQ(ThrowCounter::Count(), playing);
}

// Whole sessions back to back with different seeds, every one from home through the offers and
// the rewards to the win screen, and the next one started there with its play button.
TEST_F(AutoplayTest, WholeSessionsBackToBackLeaveNoErrorNoItemInUseAndNoPopupOpen) {
    auto* bot = StartBot(true);
    auto& container = Container();
    const std::vector<Engine::GameObject*> popups = {
        &container.Resolve<Game::Menus::UIContinue>()->GetGameObject(),
        &container.Resolve<Game::Menus::UIReward>()->GetGameObject(),
        &container.Resolve<Game::Menus::UIShop>()->GetGameObject(),
        &container.Resolve<Game::Menus::UILeaderboard>()->GetGameObject()};
    std::int64_t best = 0;
    for (int session = 0; session < Sessions; ++session) {
        ASSERT_TRUE(PlayOut(*bot)) << "session " << session;
        EXPECT_EQ(bot->Games(), session + 1);
        EXPECT_TRUE(Parameter(Game::SharedParameters::IsGameOver)->Value());
        EXPECT_TRUE(container.Resolve<Game::Menus::UIWin>()->IsAppeared());
        // The end of the game cleared the board; the win screen recorded the session's score.
        EXPECT_TRUE(Board().GetItemsPositions().empty());
        EXPECT_EQ(LiveItems(), 0u) << "session " << session;
        best = std::max(best, Parameter(Game::SharedParameters::Score)->Value());
        EXPECT_EQ(Parameter(Game::SharedParameters::ScoreMax)->Value(), best);
        for (const auto* popup : popups) {
            EXPECT_FALSE(popup->ActiveSelf()) << popup->Name() << ", session " << session;
        }
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        Engine::Random::Seed(static_cast<std::uint32_t>(1000 + session));
        bot->Reset();
        // The bot presses replay (an interstitial may come first), then home's play button.
        for (int i = 0; i < 600 && !Level().IsPlaying(); ++i) {
            Step(1);
        }
        ASSERT_TRUE(Level().IsPlaying()) << "session " << session;
        EXPECT_FALSE(container.Resolve<Game::Menus::UIWin>()->GetGameObject().ActiveSelf());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
        EXPECT_EQ(LiveItems(), 3u) << "session " << session;
    }
    EXPECT_GT(bot->Rewards(), 0);
    // The bot takes the video continue by a draw of the seed: the three sessions of a debug
    // build may all decline it, the fifty of the optimised build never do.
    if (Sessions >= 50) {
        EXPECT_GT(bot->Continues(), 0);
    }
}

// The bot plays with the shipped ad settings, as headless runs do: each interstitial it meets
// (after a plain collect, a declined offer, a replay) keeps the network's pace.
TEST_F(AutoplayTest, TheInterstitialsOfWholeGamesKeepTheShippedPace) {
    // The game clock as each interstitial is logged.
    std::vector<double> shown;
    const Support::LogListener hook([&shown](Engine::LogLevel, std::string_view line) {
        if (line == "[AdmobAdvertise.InterstitialShow] [INTERSTITIAL] Show!") {
            shown.push_back(Engine::Time::Elapsed());
        }
    });
    auto* bot = StartBot(true);
    for (int session = 0; session < 3; ++session) {
        ASSERT_TRUE(PlayOut(*bot)) << "session " << session;
        Engine::Random::Seed(static_cast<std::uint32_t>(2000 + session));
        bot->Reset();
    }
    ASSERT_GE(shown.size(), 2u) << "three games show more than one";
    EXPECT_GE(shown.front(), 60.0);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // The last one closed at least two seconds after it showed, when its close worked.
        EXPECT_GE(shown[i] - shown[i - 1], 90.0 + Sdk::Overlay::FullScreenAd::CloseDelay)
            << "interstitial " << i;
    }
}

TEST_F(AutoplayTest, AGreedyGameScoresAndGrows) {
    auto* bot = StartBot();
    ASSERT_TRUE(PlayOut(*bot));
    EXPECT_GT(Parameter(Game::SharedParameters::Score)->Value(), 0);
    EXPECT_GT(Parameter(Game::SharedParameters::ItemLevel)->Value(), 0);
}

}  // namespace
