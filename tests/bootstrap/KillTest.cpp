// The game killed at random moments during play: the saved progress is at most a second behind
// and always a whole file.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bootstrap/Autoplay.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/scene/GameObject.h"
#include "framework/Storage.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr float Delta = 1.0f / 60.0f;
// A second of frames, and the frame in which the save runs.
constexpr std::int64_t MostFramesLost =
    static_cast<std::int64_t>(Frame::Storage::AutosaveInterval / Delta) + 1;
constexpr std::int64_t BestBeforePlay = 1000;

// What a child tells after each of its frames: the frame, and the best score it set then.
struct Report {
    std::int64_t frame;
    std::int64_t best;
};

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
        for (std::int64_t frame = 1; frame < 100000; ++frame) {
            Step(1);
            best->SetValue(BestBeforePlay + frame);
            const Report report{frame, best->Value()};
            if (write(reports, &report, sizeof report) != sizeof report) {
                break;
            }
        }
        _exit(0);
    }
};

std::int64_t StoredBest(const Engine::PreferenceValues& values) {
    const std::string& entry = std::get<std::string>(values.at("ScoreMax"));
    // {"Name":"ScoreMax","Value":N}
    const std::size_t value = entry.find("\"Value\":");
    return std::stoll(entry.substr(value + 8));
}

TEST_F(KillTest, AKilledGameLosesAtMostItsLastSecondAndNeverTheFile) {
    // What the player had saved before: the best score and whatever else a first run keeps.
    const fs::path saved = *Engine::PlayerPrefs::Store().File();
    {
        Engine::PreferenceStore before(saved.parent_path());
        before.SetString("ScoreMax", R"({"Name":"ScoreMax","Value":1000})");
        ASSERT_TRUE(before.Flush());
    }
    ASSERT_EQ(StoredBest(Engine::PreferenceFile::Read(saved).values), BestBeforePlay);

    Support::TempDirectory runs;
    std::mt19937 random(2026);
    // Every child starts its own game: an optimised build does that in some milliseconds,
    // debug and sanitizer builds, many times slower, kill fewer.
#ifdef NDEBUG
    constexpr int Kills = 300;
#else
    constexpr int Kills = 60;
#endif
    int savedByAChild = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const fs::path directory = runs.Path() / std::to_string(kill);
        fs::create_directories(directory);
        fs::copy_file(saved, directory / "prefs.json");
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        fcntl(reports[1], F_SETPIPE_SZ, 1 << 20);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            PlayUntilKilled(directory, reports[1]);
        }
        close(reports[1]);
        // Once the child plays (its first frame is told): mostly short lives that land in the
        // middle of saves, some of several autosaves.
        Report report{};
        ASSERT_EQ(read(reports[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
        std::vector<Report> told{report};
        const auto life = kill % 10 == 0 ? std::chrono::microseconds(20000 + random() % 40000)
                                         : std::chrono::microseconds(random() % 8000);
        std::this_thread::sleep_for(life);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        while (read(reports[0], &report, sizeof report) == sizeof report) {
            told.push_back(report);
        }
        close(reports[0]);
        const std::int64_t lastFrame = told.back().frame;

        const auto read = Engine::PreferenceFile::Read(directory / "prefs.json");
        ASSERT_EQ(read.status, Engine::PreferenceFile::ReadStatus::Loaded)
            << "kill " << kill << " after frame " << lastFrame << ": " << read.problem;
        const std::int64_t stored = StoredBest(read.values);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after frame " + std::to_string(lastFrame));
        EXPECT_GE(stored, BestBeforePlay + std::max<std::int64_t>(0, lastFrame - MostFramesLost));
        EXPECT_LE(stored, BestBeforePlay + lastFrame);
        savedByAChild += stored > BestBeforePlay ? 1 : 0;
    }
    EXPECT_GT(savedByAChild, 0);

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
              << " after a save of their own, " << leftovers << " in the middle of a write\n";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

}  // namespace
