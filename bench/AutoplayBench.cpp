// Headless autoplay of the whole game at 1/60 s frames without rendering: the time of one frame
// while a turn animates (median and 99th percentile, by the wall clock and by the main thread's
// CPU time), and the frames and games played
// per second of one core, and the context switches of all the process's threads per frame (a
// worker woken for nothing costs two).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Autoplay.h"
#include "bootstrap/Root.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Container.h"
#include "level/Level.h"

namespace {

// The main thread's CPU time: unlike the wall clock, it leaves out the time the machine gave to
// other processes in the middle of a frame.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long VoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread of the process
    return usage.ru_nvcsw;
}

void BM_AutoplayFrames(benchmark::State& state) {
    Engine::Log::SetConsoleOutput(false);
    Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    Engine::Screen::SetSize(540, 960);
    Engine::Random::Seed(7);
    // As in the command line's autoplay: nobody is there to close a full-screen ad, so a viewer
    // stands in; without one the first interstitial stays up and the game stops.
    Game::SetAdsSetup({std::nullopt, true});
    Engine::HeadlessBackend backend(1.0f / 60.0f);
    Engine::Runtime runtime(backend);
    Game::Root* root = Game::BuildGame();
    auto* bot =
        Engine::GameObject::Create("Autoplay")
            ->AddComponent<Game::Autoplay>(
                *root, [&backend](const Engine::InputEvent& event) { backend.Inject(event); });
    runtime.Tick();
    auto& level = *root->GetContainer()->Resolve<Game::Mechanics::Level>();

    std::vector<double> turnFrames;
    std::vector<double> turnCpuFrames;
    std::int64_t frames = 0;
    std::int64_t games = 0;
    double total = 0.0;
    const long switchesBefore = VoluntarySwitches();
    for (auto _ : state) {
        const bool inTurn = level.IsPlaying() && !level.IsMoveAllowed();
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        runtime.Tick();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = ThreadSeconds() - cpuStart;
        total += seconds;
        ++frames;
        if (inTurn && !level.IsMoveAllowed()) {
            turnFrames.push_back(seconds);
            turnCpuFrames.push_back(cpuSeconds);
        }
        if (bot->IsGameOver()) {
            ++games;
            bot->Reset();
        }
    }
    const long switches = VoluntarySwitches() - switchesBefore;
    const auto at = [](std::vector<double>& times, double share) {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0.0
                             : times[std::min(times.size() - 1,
                                              static_cast<std::size_t>(share * times.size()))];
    };
    state.counters["turn_frame_median_us"] = at(turnFrames, 0.5) * 1e6;
    state.counters["turn_frame_p99_us"] = at(turnFrames, 0.99) * 1e6;
    state.counters["turn_frame_cpu_median_us"] = at(turnCpuFrames, 0.5) * 1e6;
    state.counters["turn_frame_cpu_p99_us"] = at(turnCpuFrames, 0.99) * 1e6;
    state.counters["frames_per_s"] = frames / total;
    state.counters["games_per_s"] = games / total;
    state.counters["games"] = static_cast<double>(games);
    state.counters["switches_per_frame"] = static_cast<double>(switches) / frames;
    Engine::Scene::Clear();
    Engine::PlayerPrefs::Reset();
}

// A fixed count keeps the amount of play the same on each run: 200000 frames are about 3333
// seconds of game time.
BENCHMARK(BM_AutoplayFrames)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
