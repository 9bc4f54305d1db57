#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct stb_vorbis;

namespace Engine {

// An Ogg Vorbis stream decoded a block at a time, over bytes that the caller keeps alive for
// as long as the stream lives. Not safe to share between threads without a lock.
class OggStream {
public:
    // Null, with the reason in error, for anything but a readable mono or stereo stream at a
    // rate the engine takes.
    static std::unique_ptr<OggStream> Open(std::string_view bytes, std::string& error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int Channels() const { return mChannels; }
    int SampleRate() const { return mSampleRate; }
    // Frames in the whole stream as its last page tells (0 when it cannot tell); the decoder
    // may deliver fewer from a damaged file.
    std::size_t Frames() const { return mFrames; }

    // Decodes up to frames frames, interleaved, into out; fewer at the stream's end, 0 after it.
    std::size_t Read(float* out, std::size_t frames);
    // The next Read starts at frame; false when the stream cannot go there.
    bool Seek(std::size_t frame);

private:
    OggStream() = default;

    stb_vorbis* mVorbis = nullptr;
    int mChannels = 0;
    int mSampleRate = 0;
    std::size_t mFrames = 0;
};

}  // namespace Engine
