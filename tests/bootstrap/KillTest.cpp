// The game killed at random moments during play: the saved progress is at most a second behind
// and always a whole file, with the leaderboard that goes with its best score and the rewards
// still to collect, none lost and none twice.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bootstrap/Autoplay.h"
#include "engine/prefs/JsonRecord.h"
#include "engine/prefs/detail/PreferenceFile.h"
#include "engine/scene/GameObject.h"
#include "framework/Storage.h"
#include "services/rewards/RewardService.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/bootstrap/KilledChild.h"

namespace {

namespace fs = std::filesystem;

constexpr float Delta = 1.0f / 60.0f;
// What the README promises: a kill loses at most the last second of play. In frames, plus the
// frame in which the save runs.
constexpr double PromisedSeconds = 1.0;
constexpr std::int64_t MostFramesLost = static_cast<std::int64_t>(PromisedSeconds / Delta) + 1;
constexpr std::int64_t BestBeforePlay = 1000;

// What a child tells after each of its frames: the frame, the best score it set then, and the
// best score its last write of the file held (BestBeforePlay until it has written one).
struct Report {
    std::int64_t frame;
    std::int64_t best;
    std::int64_t saved;
};

std::int64_t StoredBest(const Engine::PreferenceValues& values) {
    const std::string& entry = std::get<std::string>(values.at("ScoreMax"));
    // {"Name":"ScoreMax","Value":N}
    const std::size_t value = entry.find("\"Value\":");
    return std::stoll(entry.substr(value + 8));
}

// The value of a stored entry {"Name":key,"Value":...}, read all or nothing.
template <class T>
std::optional<T> StoredEntry(const Engine::PreferenceValues& values, const std::string& key) {
    const auto found = values.find(key);
    Frame::StorageForms::Entry<T> form;
    if (found == values.end() || !std::holds_alternative<std::string>(found->second) ||
        !Engine::Json::FromJsonOverwrite(std::get<std::string>(found->second), form) ||
        form.Name != key) {
        return std::nullopt;
    }
    return form.Value;
}

using Game::Services::RewardData;
using Platform::Score::State;

// The leaderboard of the earlier run: the player between three others, on the best score.
State BoardBefore() {
    return {
        {{0, "a", "Ann", 5000}, {1, "b", "Bob", 2000}, {2, "me", "Me", 1000}, {3, "c", "Cy", 10}},
        "me"};
}

// Rewards an earlier run reached and did not collect; this run shows them first.
const std::vector<RewardData> PendingBefore = {RewardData::CreateArtifact(1, 2, 1, 0, 0),
                                               RewardData::CreateArtifact(2, 2, 0, 1, 0),
                                               RewardData::CreateArtifact(3, 2, 0, 0, 1)};

class KillTest : public GameSupport::GameTest {
protected:
    KillTest() : GameTest(Delta) {}

    // In the child: starts the game in its own data directory, lets the bot play, and raises
    // the best score every frame, as the game screens do when a score beats it, until it is
    // killed. The game starts after the fork: the workers' threads would not survive one.
    [[noreturn]] void PlayUntilKilled(const fs::path& directory, int reports) {
        Engine::PlayerPrefs::Open(directory);
        Boot();
        Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(*RootObject(), [this](const Engine::InputEvent& event) {
                Backend().Inject(event);
            });
        auto best = Parameter<std::int64_t>("ScoreMax");
        const auto scores = Container().Resolve<Platform::Score::ScoreService>();
        std::int64_t saved = BestBeforePlay;
        Engine::PlayerPrefs::SetWrittenListener(
            [&saved] { saved = StoredBest(Engine::PlayerPrefs::Store().Values()); });
        for (std::int64_t frame = 1; frame < 100000; ++frame) {
            Step(1);
            best->SetValue(BestBeforePlay + frame);
            // As the win screen does with a new best.
            scores->SetScore(best->Value());
            const Report report{frame, best->Value(), saved};
            if (write(reports, &report, sizeof report) != sizeof report) {
                break;
            }
        }
        _exit(0);
    }
};

TEST_F(KillTest, AKilledGameLosesAtMostItsLastSecondAndNeverTheFile) {
    // What the player had saved before: the best score and whatever else a first run keeps.
    const fs::path saved = *Engine::PlayerPrefs::Store().File();
    {
        Engine::PreferenceStore before(saved.parent_path());
        before.SetString("ScoreMax", R"({"Name":"ScoreMax","Value":1000})");
        before.SetString("LeaderBoardState", R"({"Name":"LeaderBoardState","Value":)" +
                                                 Engine::Json::ToJson(BoardBefore()) + "}");
        before.SetString("RewardQueue", R"({"Name":"RewardQueue","Value":[)" +
                                            Engine::Json::ToJson(PendingBefore[0]) + "," +
                                            Engine::Json::ToJson(PendingBefore[1]) + "," +
                                            Engine::Json::ToJson(PendingBefore[2]) + "]}");
        ASSERT_TRUE(before.Flush());
    }
    ASSERT_EQ(StoredBest(Engine::PreferenceFile::Read(saved).values), BestBeforePlay);

    Support::TempDirectory runs;
    std::mt19937 random(2026);
    // Every child starts its own game and plays until a save of its own and up to two seconds
    // more (each save waits for the disk); debug and sanitizer builds, many times slower, kill
    // fewer.
#ifdef NDEBUG
    constexpr int Kills = 120;
#else
    constexpr int Kills = 40;
#endif
    int savedByAChild = 0;
    std::size_t collected = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const fs::path directory = runs.Path() / std::to_string(kill);
        fs::create_directories(directory);
        fs::copy_file(saved, directory / "prefs.json");
        GameSupport::KilledChild<Report> child(
            [&](int reports) { PlayUntilKilled(directory, reports); });
        ASSERT_TRUE(child.IsRunning());
        // The child is killed only after it has told of a save of its own, however slow the
        // machine: then some frames more, counted in its reports, and a moment into the next
        // frame. A third of the kills aim at the frames around the next autosave.
        const auto& told = child.Told;
        while (child.Next() && told.back().saved == BestBeforePlay) {
        }
        ASSERT_FALSE(told.empty()) << "kill " << kill << ": the child never played";
        ASSERT_GT(told.back().saved, BestBeforePlay)
            << "kill " << kill << ": the child never saved";
        const std::int64_t frames =
            kill % 3 == 0 ? MostFramesLost - 6 + random() % 12 : random() % (2 * MostFramesLost);
        const std::int64_t killAt = told.back().frame + frames;
        while (told.back().frame < killAt && child.Next()) {
        }
        ASSERT_TRUE(child.Kill(std::chrono::microseconds(random() % 3000)))
            << "the child ended by itself";
        const std::int64_t lastFrame = told.back().frame;

        const auto read = Engine::PreferenceFile::Read(directory / "prefs.json");
        ASSERT_EQ(read.status, Engine::PreferenceFile::ReadStatus::Loaded)
            << "kill " << kill << " after frame " << lastFrame << ": " << read.problem;
        const std::int64_t stored = StoredBest(read.values);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after frame " + std::to_string(lastFrame));
        EXPECT_GE(stored, BestBeforePlay + std::max<std::int64_t>(0, lastFrame - MostFramesLost));
        EXPECT_GE(stored, told.back().saved);
        EXPECT_LE(stored, BestBeforePlay + lastFrame);
        savedByAChild += stored > BestBeforePlay ? 1 : 0;

        // The leaderboard of the same moment: every row, and the player on the stored best.
        auto board = StoredEntry<State>(read.values, "LeaderBoardState");
        ASSERT_TRUE(board.has_value()) << "the leaderboard reads back whole";
        std::vector<std::string> damage;
        Platform::Score::ScoreService::Mend(*board, damage);
        EXPECT_TRUE(damage.empty()) << damage.front();
        ASSERT_EQ(board->Records.size(), BoardBefore().Records.size());
        const auto player =
            std::find_if(board->Records.begin(), board->Records.end(),
                         [](const auto& record) { return record.PlayerId == "me"; });
        ASSERT_NE(player, board->Records.end());
        EXPECT_EQ(player->Score, stored);
        EXPECT_EQ(player->Name, "Me");
        // The rewards still to collect: the last ones of those before, in order; a reward
        // collected is gone, and one not collected is there.
        const auto pending = StoredEntry<std::vector<RewardData>>(read.values, "RewardQueue");
        ASSERT_TRUE(pending.has_value()) << "the pending rewards read back whole";
        ASSERT_LE(pending->size(), PendingBefore.size());
        EXPECT_TRUE(std::equal(pending->begin(), pending->end(),
                               PendingBefore.end() - static_cast<std::ptrdiff_t>(pending->size())));
        collected += PendingBefore.size() - pending->size();
    }

    EXPECT_EQ(savedByAChild, Kills);

    // The next start clears what killed writers left, and nothing else.
    const auto temporaries = [](const fs::path& directory) {
        return std::count_if(
            fs::directory_iterator(directory), fs::directory_iterator(),
            [](const fs::directory_entry& entry) {
                return entry.path().filename().string().starts_with("prefs.json.tmp.");
            });
    };
    std::size_t leftovers = 0;
    for (const auto& run : fs::directory_iterator(runs.Path())) {
        leftovers += static_cast<std::size_t>(temporaries(run.path()));
        const Engine::PreferenceStore next(run.path());
        EXPECT_EQ(temporaries(run.path()), 0) << run.path();
        EXPECT_TRUE(fs::exists(run.path() / "prefs.json")) << run.path();
    }
    std::cout << "[ KILLS    ] " << Kills << " kills, " << savedByAChild
              << " after a save of their own, " << leftovers << " in the middle of a write, "
              << collected << " rewards collected before the kill\n";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
