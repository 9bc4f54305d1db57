// The move solver on random boards: time per call and the heap allocations a call makes (none:
// the records are kept in place).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "board/DirectionProcessor.h"
#include "board/Field.h"
#include "tests/support/BoardFakes.h"

namespace {

using Game::Mechanics::DirectionProcessor;
using Game::Mechanics::Directions;
using Game::Mechanics::Field;

constexpr int BoardCount = 512;

// Boards as a game has them: a third of the cells empty, low levels common, never empty.
struct Boards {
    Boards() {
        std::mt19937 random(1234);
        std::uniform_int_distribution<int> cell(-3, 5);
        std::uniform_int_distribution<int> direction(1, 4);
        for (int i = 0; i < BoardCount; ++i) {
            fields.push_back(std::make_unique<Field>(grid, factory));
            Field& field = *fields.back();
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) {
                    const int level = cell(random);
                    if (level >= 0 || (x == 0 && y == 0)) {
                        field.CreateItem({x, y})->SetLevel(level < 0 ? 0 : level);
                    }
                }
            }
            directions.push_back(static_cast<Directions>(direction(random)));
        }
    }

    Support::Board::FakeGrid grid;
    Support::Board::FakeFactory factory{grid};
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<Directions> directions;
};

// Cycles through the first range(0) boards: 64 stay in the cache as the game's one board does,
// 512 of them do not.
void Process(benchmark::State& state) {
    static const Boards boards;
    const auto count = static_cast<std::size_t>(state.range(0));
    const DirectionProcessor processor;
    std::size_t next = 0;
    std::size_t records = 0;
    const std::size_t before = Bench::Allocations();
    for (auto _ : state) {
        auto result = processor.Process(*boards.fields[next], boards.directions[next]);
        records += result.size();
        benchmark::DoNotOptimize(result.begin());
        next = (next + 1) % count;
    }
    const std::size_t allocations = Bench::Allocations() - before;
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["records_per_call"] =
        static_cast<double>(records) / static_cast<double>(state.iterations());
}

BENCHMARK(Process)->Arg(64)->Arg(BoardCount);

}  // namespace
