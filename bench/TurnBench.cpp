// One full turn on the real board: build the swipe's transition, run its apply act to the end
// at a fixed frame delta (every frame a whole engine frame: behaviours, animators, particles,
// the act manager, physics; headless, so nothing is drawn), then exchange the fields.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "board/Fields.h"
#include "board/ItemsProvider.h"
#include "board/TransitionsFactory.h"
#include "engine/backends/Runtime.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/board/CellTemplate.h"
#include "prefabs/board/ItemTemplate.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/ItemFactory.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"

namespace {

using namespace Game::Mechanics;

constexpr float FrameDelta = 1.0f / 60.0f;

void Turn(benchmark::State& state) {
    Engine::Log::SetConsoleOutput(false);
    Engine::Scene::Clear();
    Engine::Time::Reset();
    Engine::Random::Seed(5);
    Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    Engine::HeadlessBackend backend;
    backend.SetFrameDelta(FrameDelta);
    Engine::Runtime runtime(backend);

    auto* board = Engine::GameObject::Create("Board");
    auto* templates = Engine::GameObject::Create("Templates", board);
    const auto atlas = Prefabs::Board::Atlas();
    Item* itemTemplate = Prefabs::Board::BuildItemTemplate(*templates, atlas);
    auto* grid = Engine::GameObject::Create("Grid", board)->AddComponent<Grid>();
    grid->SetCellTemplate(Prefabs::Board::BuildCellTemplate(*templates, *atlas));
    grid->SetStep(Prefabs::Board::Layout::CellStep);
    grid->Initialize(4);
    Game::Providers::ItemsProvider catalogue;
    ItemFactory factory(*itemTemplate, *grid, catalogue);
    Fields fields(*grid, factory);
    ITransitionEvents events;  // nobody listens

    // Three merges, two moves and four statics, then the new item.
    const std::vector<std::string> start{"1122", "2.2.", "3.31", "0..5"};
    std::int64_t frames = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fields.Delete();
        fields.Secondary().Clear();
        Support::Board::Fill(fields.Primary(), start);
        runtime.Tick();
        const std::size_t before = Bench::Allocations();
        state.ResumeTiming();

        TransitionsFactory transitions(fields, events);
        const auto turn = transitions.CreateDirection(Directions::Left);
        const auto act = turn->Apply();
        Frame::Act::Run(act);
        while (!act->IsDone()) {
            runtime.Tick();
            ++frames;
        }
        fields.Exchange();

        state.PauseTiming();
        allocations += Bench::Allocations() - before;
        state.ResumeTiming();
    }
    const auto turns = static_cast<double>(state.iterations());
    state.counters["frames_per_turn"] = static_cast<double>(frames) / turns;
    state.counters["allocs_per_turn"] = static_cast<double>(allocations) / turns;
    // Seconds of the measured time per frame.
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fields.Delete();
    Engine::Scene::Clear();
}

BENCHMARK(Turn)->Unit(benchmark::kMicrosecond);

}  // namespace
