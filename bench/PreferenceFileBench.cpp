// The preference file's text form over stores of growing size: saving must stay linear in the
// number of keys (Big O is reported).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/detail/PreferenceFile.h"

namespace {

// The remainder of i by 3 picks the value's type, so the three types come in nearly equal shares
// at any size: Key3 holds the integer 3, Key4 the float 2.0, Key5 the JSON text.
Engine::PreferenceValues Store(std::int64_t keys) {
    Engine::PreferenceValues values;
    for (std::int64_t i = 0; i < keys; ++i) {
        const std::string key = "Key" + std::to_string(i);
        switch (i % 3) {
            case 0:
                values.emplace(key, static_cast<std::int32_t>(i));
                break;
            case 1:
                values.emplace(key, static_cast<float>(i) * 0.5f);
                break;
            default:
                values.emplace(key, std::string(R"({"Name":"Entry","Value":12})"));
                break;
        }
    }
    return values;
}

void BM_Encode(benchmark::State& state) {
    // Built before the loop, so the timing covers Encode alone.
    const auto values = Store(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::PreferenceFile::Encode(values));
    }
    state.SetComplexityN(state.range(0));
}
// Runs at 256, 1024, 4096, 16384 and 65536 keys; Complexity fits the growth curve over the sizes
// given to SetComplexityN.
BENCHMARK(BM_Encode)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

void BM_Decode(benchmark::State& state) {
    // Encode supplies the input once, outside the timed loop, so Decode reads the very form that
    // saving writes.
    const auto text = Engine::PreferenceFile::Encode(Store(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::PreferenceFile::Decode(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Decode)->RangeMultiplier(4)->Range(256, 65536)->Complexity();

}  // namespace
