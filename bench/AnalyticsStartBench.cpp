// The start-up's wait for the analytics service with the shipped settings: the wall time from
// Initialize to the result reaching the main thread (the SDK's worker, the remote file read and
// parsed, the two switches set), and the frames that wait spans. One frame means the start-up
// goes on in the frame it began in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"

namespace {

void BM_AnalyticsStartUpWait(benchmark::State& state) {
    Engine::Log::SetConsoleOutput(false);
    Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    const auto data = std::filesystem::temp_directory_path() / "pellucorva-analytics-bench";
    std::filesystem::create_directories(data);
    std::ofstream(data / "remote-config.json")
        << R"({"is_banner_enabled": "false", "is_interstitial_enabled": "TRUE"})";
    Engine::HeadlessBackend backend(1.0f / 60.0f);
    Engine::Runtime runtime(backend);
    bool banner = true;
    bool interstitial = false;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Scene::Clear();
        std::filesystem::remove(data / "analytics.jsonl");
        auto options = Sdk::Analytics::AnalyticsSdk::DefaultOptions();
        options.dataDirectory = data;
        auto attribution = std::make_shared<Sdk::Analytics::AttributionSdk>(data);
        auto sdk = std::make_shared<Sdk::Analytics::AnalyticsSdk>(std::move(options));
        auto* service = Engine::GameObject::Create("Integration")
                            ->AddComponent<Platform::Analytics::AnalyticsService>(sdk, attribution);
        auto table = std::make_shared<Platform::Analytics::RemoteConfigParameters>();
        table->Add<bool>(
            "is_banner_enabled", [&banner](const bool& v) { banner = v; }, true);
        table->Add<bool>(
            "is_interstitial_enabled", [&interstitial](const bool& v) { interstitial = v; }, true);
        state.ResumeTiming();

        auto result = service->Initialize("", "com.quillfern.pellucorva",
                                          "com.quillfern.pellucorva", false, table);
        bool resumed = false;
        result.Then([&resumed](const auto&) { resumed = true; });
        while (!resumed) {
            runtime.Tick();
            ++frames;
        }
    }
    if (banner || !interstitial) {
        state.SkipWithError("the remote values did not arrive");
    }
    state.counters["frames_per_wait"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Engine::Scene::Clear();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AnalyticsStartUpWait)->Unit(benchmark::kMillisecond);

}  // namespace
