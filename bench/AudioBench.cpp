// What the audio device's thread spends per callback, and what a clip costs to load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioDecoder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// One 1024-frame block (the desktop device's buffer) with n looping clips playing at once.
void MixBlock(benchmark::State& state) {
    auto* object = Engine::GameObject::Create("Speaker");
    object->AddComponent<Engine::AudioListener>();
    const auto stereo =
        std::make_shared<Engine::AudioClip>("stereo", 2, std::vector<float>(48000 * 2, 0.02f));
    const auto mono =
        std::make_shared<Engine::AudioClip>("mono", 1, std::vector<float>(48000, 0.02f));
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(i % 2 == 0 ? stereo : mono);
        source->SetLoop(true);
        source->Play();
    }
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        Engine::AudioMixer::Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    Engine::Scene::Clear();
}
BENCHMARK(MixBlock)->Arg(1)->Arg(4)->Arg(16);

// Resampling one second of mono 22.05 kHz sound, as every shipped effect is when it loads.
void ResampleEffect(benchmark::State& state) {
    Engine::PcmBuffer pcm;
    pcm.channels = 1;
    pcm.sampleRate = 22050;
    pcm.samples.assign(22050, 0.25f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::AudioDecoder::Resample(pcm, 48000));
    }
}
BENCHMARK(ResampleEffect)->Unit(benchmark::kMillisecond);

}  // namespace
