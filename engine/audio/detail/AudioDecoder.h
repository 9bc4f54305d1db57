#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples, nominally in [-1, 1].
struct PcmBuffer {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// The file formats clips come in, and the conversion to the mixer's rate. Pure functions: safe
// on any thread.
namespace AudioDecoder {

inline constexpr int MinSampleRate = 8000;
inline constexpr int MaxSampleRate = 192000;

// RIFF WAVE, 16-bit integer PCM, mono or stereo. False, with the reason in error, for anything
// else or a damaged file.
bool DecodeWav(std::string_view bytes, PcmBuffer& pcm, std::string& error);
// Ogg Vorbis, mono or stereo.
bool DecodeOgg(std::string_view bytes, PcmBuffer& pcm, std::string& error);
// Whether an Ogg file lacks its end (a download or a copy cut short), and how; nullopt for a
// whole file. Such a file still decodes, up to where it stops.
std::optional<std::string> OggCutShort(std::string_view bytes);
// Either of the above, told apart by the file's signature rather than its name.
bool Decode(std::string_view bytes, PcmBuffer& pcm, std::string& error);

// The same sound at another rate (band-limited: windowed-sinc interpolation, with the cutoff
// lowered when going down so nothing folds back).
PcmBuffer Resample(const PcmBuffer& pcm, int sampleRate);

// A 16-bit PCM WAV file of the buffer; samples outside [-1, 1] are clamped. For tools, tests
// and recordings of the mixer.
std::string EncodeWav(const PcmBuffer& pcm);

}  // namespace AudioDecoder
}  // namespace Engine
