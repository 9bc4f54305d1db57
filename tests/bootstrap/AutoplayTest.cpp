#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "presentation/items/ItemFactory.h"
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
    static constexpr int Games = 200;
#else
    static constexpr int Games = 5;
#endif
    static constexpr int FrameLimit = 20000;

    AutoplayTest() : GameTest(0.1f) {}

    Game::Autoplay* StartBot() {
        Boot();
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

TEST_F(AutoplayTest, GamesBackToBackLeaveNoErrorAndNoItemOfTheLastGame) {
    auto* bot = StartBot();
    for (int game = 0; game < Games; ++game) {
        ASSERT_TRUE(PlayOut(*bot)) << "game " << game;
        EXPECT_GT(Parameter<std::int32_t>(Game::Root::RoundNumberField)->Value(), 0);
        EXPECT_TRUE(Parameter<bool>(Game::Root::IsGameOverField)->Value());
        EXPECT_FALSE(Board().IsMoveAvailable());
        // The bot already declined the offer, which ends the game; a second stop is harmless.
        Level().StopAnimated();
        for (int i = 0; i < 200 && Level().IsPlaying(); ++i) {
            Step(1);
        }
        ASSERT_FALSE(Level().IsPlaying());
        Engine::Random::Seed(static_cast<std::uint32_t>(1000 + game));
        bot->Reset();
        Step(1);
        ASSERT_TRUE(Level().IsPlaying());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(LiveItems(), Board().GetItemsPositions().size()) << "game " << game;
        EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
        ASSERT_TRUE(Errors.empty()) << Errors.front();
    }
}

TEST_F(AutoplayTest, AGreedyGameScoresAndGrows) {
    auto* bot = StartBot();
    ASSERT_TRUE(PlayOut(*bot));
    EXPECT_GT(Parameter<std::int64_t>(Game::Root::ScoreField)->Value(), 0);
    EXPECT_GT(Parameter<std::int64_t>(Game::Root::ItemLevelField)->Value(), 0);
}

}  // namespace
