// One act-manager pass over many running acts, and the heap allocations such a pass makes.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "sequencer/Act.h"
#include "sequencer/ActManager.h"

namespace {

using Frame::Act;

// Long enough to outlast any measurement at 60 frames a second, short enough that a float
// still changes by one frame's delta.
constexpr float Forever = 100000.0f;
constexpr float FrameDelta = 1.0f / 60.0f;

float gSink = 0.0f;

// A mix of what the game keeps running: sequences waiting on a delay, flow sets with an
// endless flow and a late one, animations in progress and per-frame updates.
void StartActs(int count) {
    for (int i = 0; i < count; ++i) {
        switch (i % 5) {
            case 0: {
                auto seq = Act::Delay(Act::Sequence(), Forever);
                Act::Action(seq, [] { gSink += 1.0f; });
                Act::Run(seq);
                break;
            }
            case 1: {
                auto flow = Act::Flow();
                Act::ToFlow(flow, 0.0f, Act::Update(Act::Sequence(), [] {
                                gSink += 0.5f;
                                return false;
                            }));
                Act::Action(flow, Forever, [] { gSink += 1.0f; });
                Act::Run(flow);
                break;
            }
            case 2: {
                auto seq =
                    Act::Animate(Act::Sequence(), Forever,
                                 [](Act::AnimateStates, float progress) { gSink += progress; });
                Act::Run(seq);
                break;
            }
            case 3: {
                auto flow =
                    Act::Animate(Act::Flow(), 0.0f, Forever,
                                 [](Act::AnimateStates, float progress) { gSink -= progress; });
                auto seq = Act::Insert(Act::Sequence(), flow);
                Act::Delay(seq, 1.0f);
                Act::Run(seq);
                break;
            }
            default:
                Act::Run(Act::Delay(Act::Sequence(), Forever));
                break;
        }
    }
}

Frame::ActManager* FindManager() {
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        if (auto* manager = Engine::Scene::Root(i)->GetComponent<Frame::ActManager>()) {
            return manager;
        }
    }
    return nullptr;
}

void ManagerPass(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::Scene::Clear();
    Engine::Time::Reset();
    Engine::Time::BeginFrame(FrameDelta);
    const std::size_t beforeStart = Bench::Allocations();
    StartActs(count);
    if (Bench::Allocations() == beforeStart) {
        state.SkipWithError("the allocation counter sees nothing");
        return;
    }
    // The first passes start the manager, sort the flow sets and leave the animations' Start.
    for (int i = 0; i < 3; ++i) {
        Engine::Scene::Update();
    }

    const std::size_t before = Bench::Allocations();
    for (auto _ : state) {
        Engine::Scene::Update();
    }
    const std::size_t allocations = Bench::Allocations() - before;

    const Frame::ActManager* manager = FindManager();
    if (manager == nullptr || manager->RunningCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("acts finished during the measurement");
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_pass"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ns_per_act"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(gSink);
    Engine::Scene::Clear();
}

BENCHMARK(ManagerPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
