// The single translation unit that holds stb_vorbis; its macros stay in here.
#include <climits>
#include <memory>

#include "engine/audio/AudioDecoder.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace Engine::AudioDecoder {
namespace {

// Ten minutes of stereo at the highest rate: far beyond any clip, small enough to hold.
constexpr std::size_t MaxFrames = std::size_t{10} * 60 * MaxSampleRate;

// Called by the unique_ptr in DecodeOgg on every way out, so no return there has to close the
// decoder itself. A unique_ptr skips its deleter when it holds null, so a failed open never gets
// here.
struct Closer {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

}  // namespace

// Once the format is accepted pcm is overwritten, so a later failure (too long, or no audio)
// leaves it changed; use pcm only after true.
bool DecodeOgg(std::string_view bytes, PcmBuffer& pcm, std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    int code = 0;
    std::unique_ptr<stb_vorbis, Closer> vorbis(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &code, nullptr));
    if (vorbis == nullptr) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        error = std::to_string(info.channels) + " channels (only mono or stereo)";
        return false;
    }
    if (info.sample_rate < static_cast<unsigned>(MinSampleRate) ||
        info.sample_rate > static_cast<unsigned>(MaxSampleRate)) {
        error = "sample rate " + std::to_string(info.sample_rate) + " Hz is out of range";
        return false;
    }
    pcm.channels = info.channels;
    pcm.sampleRate = static_cast<int>(info.sample_rate);
    pcm.samples.clear();
    const auto channels = static_cast<std::size_t>(info.channels);
    constexpr std::size_t ChunkFrames = 4096;
    std::vector<float> chunk(ChunkFrames * channels);
    for (;;) {
        // The last argument counts floats, not frames (8192 for stereo), while the result counts
        // frames per channel; hence the multiplication by channels when appending. Zero ends the
        // loop.
        const int frames = stb_vorbis_get_samples_float_interleaved(
            vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) {
            break;
        }
        pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(
                                               static_cast<std::size_t>(frames) * channels));
        // Tested after each chunk, so a stream that runs on and on is dropped at most 4096 frames
        // past the limit.
        if (pcm.Frames() > MaxFrames) {
            error = "longer than ten minutes";
            return false;
        }
    }
    if (pcm.samples.empty()) {
        error = "the stream holds no audio";
        return false;
    }
    return true;
}

}  // namespace Engine::AudioDecoder
