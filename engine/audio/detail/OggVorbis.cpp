// The single translation unit that holds stb_vorbis; its macros stay in here.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/AudioDecoder.h"
#include "engine/audio/detail/OggStream.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace Engine {

// ---- stream ----------------------------------------------------------------------------------

std::unique_ptr<OggStream> OggStream::Open(std::string_view bytes, std::string& error) {
    // stb_vorbis takes the length as an int, so a size past INT_MAX would turn into a wrong length
    // in the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &code, nullptr);
    if (vorbis == nullptr) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    // The stream owns the decoder from here on, so the early returns below close it through the
    // destructor; a failed open above has nothing to close.
    std::unique_ptr<OggStream> stream(new OggStream());
    stream->mVorbis = vorbis;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        error = std::to_string(info.channels) + " channels (only mono or stereo)";
        return nullptr;
    }
    if (info.sample_rate < static_cast<unsigned>(AudioDecoder::MinSampleRate) ||
        info.sample_rate > static_cast<unsigned>(AudioDecoder::MaxSampleRate)) {
        error = "sample rate " + std::to_string(info.sample_rate) + " Hz is out of range";
        return nullptr;
    }
    stream->mChannels = info.channels;
    stream->mSampleRate = static_cast<int>(info.sample_rate);
    stream->mFrames = stb_vorbis_stream_length_in_samples(vorbis);
    // Finding the length reads the last page; the first read starts at the beginning again.
    stb_vorbis_seek_start(vorbis);
    return stream;
}

OggStream::~OggStream() {
    stb_vorbis_close(mVorbis);
}

std::size_t OggStream::Read(float* out, std::size_t frames) {
    // stb_vorbis counts the floats in an int. Half of INT_MAX frames times two channels still
    // fits, so a larger request is cut to that and yields fewer frames.
    const std::size_t limit = static_cast<std::size_t>(INT_MAX) / 2;
    const int floats = static_cast<int>(std::min(frames, limit)) * mChannels;
    // The call is given a count of floats but returns frames per channel: 4096 stereo frames ask
    // for 8192 floats and come back as 4096.
    const int read = stb_vorbis_get_samples_float_interleaved(mVorbis, mChannels, out, floats);
    return read > 0 ? static_cast<std::size_t>(read) : 0;
}

bool OggStream::Seek(std::size_t frame) {
    // Going to the start is a plain rewind. Other frames are searched for by stb_vorbis, which
    // takes an unsigned, so a frame beyond that range is refused rather than wrapped round.
    if (frame == 0) {
        return stb_vorbis_seek_start(mVorbis) != 0;
    }
    return frame <= UINT_MAX && stb_vorbis_seek(mVorbis, static_cast<unsigned>(frame)) != 0;
}

// ---- whole files -----------------------------------------------------------------------------

namespace AudioDecoder {
namespace {

// Ten minutes of stereo at the highest rate: far beyond any clip, small enough to hold.
constexpr std::size_t MaxFrames = std::size_t{10} * 60 * MaxSampleRate;

}  // namespace

// Decodes everything through one OggStream, chunk by chunk, until Read yields nothing. pcm is
// touched only once the stream is open, but a later failure can leave it partly filled, so its
// contents count only when this returns true.
bool DecodeOgg(std::string_view bytes, PcmBuffer& pcm, std::string& error) {
    const auto stream = OggStream::Open(bytes, error);
    if (stream == nullptr) {
        return false;
    }
    pcm.channels = stream->Channels();
    pcm.sampleRate = stream->SampleRate();
    pcm.samples.clear();
    const auto channels = static_cast<std::size_t>(stream->Channels());
    constexpr std::size_t ChunkFrames = 4096;
    std::vector<float> chunk(ChunkFrames * channels);
    for (;;) {
        const std::size_t frames = stream->Read(chunk.data(), ChunkFrames);
        if (frames == 0) {
            break;
        }
        // Only the frames just read are copied, since a chunk may come back short: 100 stereo
        // frames append 200 of its 8192 floats.
        pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames * channels));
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

}  // namespace AudioDecoder
}  // namespace Engine
