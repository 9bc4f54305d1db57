// The game killed at random moments while the bot plays: the game it saved is the one that was
// in progress at most a second before, it always holds together, and the next start resumes it.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/prefs/JsonRecord.h"
#include "engine/prefs/detail/PreferenceFile.h"
#include "engine/scene/GameObject.h"
#include "level/GameRecord.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/bootstrap/KilledChild.h"

namespace {

namespace fs = std::filesystem;
using Game::Mechanics::GameRecord;
using Game::Mechanics::LevelsOf;

constexpr float Delta = 1.0f / 60.0f;
// A kill loses at most the last second of play: in frames, plus the frame in which the save
// runs.
constexpr std::int64_t MostFramesLost = static_cast<std::int64_t>(1.0 / Delta) + 1;
constexpr std::uint64_t NoGame = 0;

// A game as one number: none is NoGame, any record an odd hash of its JSON.
std::uint64_t Fingerprint(const std::optional<GameRecord>& game) {
    return game ? std::hash<std::string>{}(Engine::Json::ToJson(*game)) | 1u : NoGame;
}

struct StoredEntry {
    std::string Name;
    std::optional<GameRecord> Value;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Engine::Json::Member("Name", &StoredEntry::Name),
                               Engine::Json::Member("Value", &StoredEntry::Value));
    }
};

// The saved game of a preference file; false when the entry cannot be read.
bool StoredGame(const Engine::PreferenceValues& values, std::optional<GameRecord>& game) {
    const auto found = values.find("CurrentGame");
    if (found == values.end()) {
        game.reset();
        return true;
    }
    const auto* text = std::get_if<std::string>(&found->second);
    StoredEntry entry;
    if (text == nullptr || !Engine::Json::FromJsonOverwrite(*text, entry)) {
        return false;
    }
    game = entry.Value;
    return true;
}

// What a child tells after each of its frames: the frame, the game in progress then and the
// game its last write of the file held (Unsaved until it has written one).
struct Report {
    std::int64_t frame;
    std::uint64_t live;
    std::uint64_t saved;
};
constexpr std::uint64_t Unsaved = 2;

class ResumeKillTest : public GameSupport::GameTest {
protected:
    ResumeKillTest() : GameTest(Delta) {}

    // In the child: the game in its own data directory, the bot playing, until it is killed.
    // The game starts after the fork: the workers' threads would not survive one.
    [[noreturn]] void PlayUntilKilled(const fs::path& directory, unsigned seed, int reports) {
        Engine::PlayerPrefs::Open(directory);
        Boot();
        Engine::Random::Seed(seed);
        Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(*RootObject(), [this](const Engine::InputEvent& event) {
                Backend().Inject(event);
            });
        std::uint64_t saved = Unsaved;
        Engine::PlayerPrefs::SetWrittenListener([&saved] {
            std::optional<GameRecord> game;
            saved = StoredGame(Engine::PlayerPrefs::Store().Values(), game) ? Fingerprint(game)
                                                                            : Unsaved;
        });
        for (std::int64_t frame = 1; frame < 1000000; ++frame) {
            Step(1);
            const Report report{frame, Fingerprint(Level().CurrentGame()), saved};
            if (write(reports, &report, sizeof report) != sizeof report) {
                break;
            }
        }
        _exit(0);
    }
};

TEST_F(ResumeKillTest, AKilledGameResumesAsItWasAtMostASecondBeforeAndWhole) {
    Support::TempDirectory runs;
    std::mt19937 random(24);
#ifdef NDEBUG
    constexpr int Kills = 40;
#else
    constexpr int Kills = 12;
#endif
    int inProgress = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const fs::path directory = runs.Path() / std::to_string(kill);
        fs::create_directories(directory);
        const unsigned seed = static_cast<unsigned>(random());
        GameSupport::KilledChild<Report> child(
            [&](int reports) { PlayUntilKilled(directory, seed, reports); });
        ASSERT_TRUE(child.IsRunning());
        // Killed only once it has told of a write of a game in progress, however slow the
        // machine; then up to a few seconds of play more, counted in its frames.
        const auto& told = child.Told;
        while (child.Next() && (told.back().saved == Unsaved || told.back().saved == NoGame)) {
        }
        ASSERT_FALSE(told.empty()) << "kill " << kill << ": the child never played";
        ASSERT_NE(told.back().saved, Unsaved) << "kill " << kill << ": the child never saved";
        const std::int64_t killAt =
            told.back().frame + static_cast<std::int64_t>(random() % (4 * MostFramesLost));
        while (told.back().frame < killAt && child.Next()) {
        }
        ASSERT_TRUE(child.Kill(std::chrono::microseconds(random() % 3000)))
            << "the child ended by itself";
        const std::int64_t lastFrame = told.back().frame;
        SCOPED_TRACE("kill " + std::to_string(kill) + " after frame " + std::to_string(lastFrame));

        const auto file = Engine::PreferenceFile::Read(directory / "prefs.json");
        ASSERT_EQ(file.status, Engine::PreferenceFile::ReadStatus::Loaded) << file.problem;
        std::optional<GameRecord> game;
        ASSERT_TRUE(StoredGame(file.values, game)) << "the saved game is a readable entry";
        const std::uint64_t stored = Fingerprint(game);
        // The saved game was the one in progress in one of the last second's frames.
        bool recent = false;
        for (const Report& frame : told) {
            recent = recent || (frame.frame >= lastFrame - MostFramesLost && frame.live == stored);
        }
        EXPECT_TRUE(recent) << "the saved game is older than a second";
        if (game) {
            ++inProgress;
            const auto checked = Game::Mechanics::CheckGame(*game, 12, 250);
            EXPECT_TRUE(std::holds_alternative<Game::Mechanics::CheckedGame>(checked))
                << std::get<std::string>(checked);
        }
    }
    EXPECT_EQ(inProgress, Kills) << "each kill falls in the middle of a game";

    // A few of them started again: the Play continues the saved board.
    int resumed = 0;
    for (const auto& run : fs::directory_iterator(runs.Path())) {
        std::optional<GameRecord> game;
        ASSERT_TRUE(
            StoredGame(Engine::PreferenceFile::Read(run.path() / "prefs.json").values, game));
        if (!game || resumed == 3) {
            continue;
        }
        ++resumed;
        Close();
        Engine::PlayerPrefs::Open(run.path());
        Boot();
        ASSERT_TRUE(Level().HasSavedGame()) << run.path();
        Level().PlayAnimated();
        Step(static_cast<int>(3.0f / Delta));
        ASSERT_TRUE(Settle());
        const auto board = LevelsOf(Board());
        EXPECT_EQ(std::vector<std::int32_t>(board.begin(), board.end()), game->Board);
        EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), game->Score);
    }
    EXPECT_EQ(resumed, 3);
    std::cout << "[ KILLS    ] " << Kills << " kills, " << inProgress
              << " with a game in progress\n";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
