// The game's autosave with a leaderboard of 10,000 rows: a save in which nothing changed, and
// one in which a single row's score did (that entry is serialised again, the others are not).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bootstrap/Root.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/Container.h"
#include "framework/Storage.h"
#include "services/score/ScoreService.h"

namespace {

constexpr int Rows = 10000;

// The game as it stands after start-up, its leaderboard grown to Rows and saved once.
class SavedGame {
public:
    SavedGame() : mBackend(1.0f / 60.0f), mRuntime(mBackend) {
        Engine::Log::SetConsoleOutput(false);
        Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
        Engine::Screen::SetSize(540, 960);
        Engine::Random::Seed(7);
        Game::Root* root = Game::BuildGame();
        mRuntime.Tick();
        const auto& container = root->GetContainer();
        mScores = container->Resolve<Platform::Score::ScoreService>();
        mStorage = container->Resolve<Frame::Storage>();
        Platform::Score::State state = mScores->GetState();
        for (int i = 0; i < Rows; ++i) {
            state.Records.push_back(Platform::Score::Record{
                i + 1, Platform::Score::ScoreService::GeneratePlayerId(),
                "Player " + std::to_string(i), static_cast<std::int64_t>(Rows - i)});
        }
        mScores->SetState(state);
        mStorage->Save();
    }
    ~SavedGame() {
        Engine::Scene::Clear();
        Engine::PlayerPrefs::Reset();
    }

    Platform::Score::ScoreService& Scores() { return *mScores; }
    Frame::Storage& Storage() { return *mStorage; }

private:
    Engine::HeadlessBackend mBackend;
    Engine::Runtime mRuntime;
    std::shared_ptr<Platform::Score::ScoreService> mScores;
    std::shared_ptr<Frame::Storage> mStorage;
};

void BM_SaveUnchanged(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) {
        game.Storage().Save();
    }
}

void BM_SaveOneScoreChanged(benchmark::State& state) {
    SavedGame game;
    std::int64_t score = 0;
    for (auto _ : state) {
        game.Scores().SetScore(++score);
        game.Storage().Save();
    }
}

BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneScoreChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
