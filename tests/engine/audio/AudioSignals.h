#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioDecoder.h"

// Test signals made on the spot, and measurements of what comes out.
namespace AudioSignals {

// A sine per channel (channel c at frequency × (c + 1)), amplitude amplitude.
inline Engine::PcmBuffer Sine(int sampleRate, int channels, double seconds, double frequency,
                              float amplitude = 0.5f) {
    Engine::PcmBuffer pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    pcm.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const double phase =
                2.0 * std::numbers::pi * frequency * (c + 1) * static_cast<double>(i) / sampleRate;
            pcm.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                amplitude * static_cast<float>(std::sin(phase));
        }
    }
    return pcm;
}

// A mono clip at the mixer's rate holding one value throughout: its level in the mixer's
// output is exactly that value times the volumes.
inline std::shared_ptr<Engine::AudioClip> Constant(float value, std::size_t frames,
                                                   std::string name = "constant") {
    return std::make_shared<Engine::AudioClip>(std::move(name), 1,
                                               std::vector<float>(frames, value));
}

// The amplitude of the component at frequency in channel of samples[begin, end) (Goertzel).
inline double Amplitude(const std::vector<float>& samples, int channels, int channel,
                        int sampleRate, double frequency, std::size_t begin, std::size_t end) {
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    double re = 0.0, im = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double x =
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        re += x * std::cos(w * static_cast<double>(i));
        im -= x * std::sin(w * static_cast<double>(i));
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(end - begin);
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace AudioSignals
