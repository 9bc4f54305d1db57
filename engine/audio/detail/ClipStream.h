#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/detail/OggStream.h"

namespace Engine {

class AudioClip;

// The decoded frames just ahead of a streamed clip's voice. The frame loop tops them up (Fill)
// so that the audio device's thread only copies; should the loop fall behind, Read decodes what
// is missing itself. The stream runs on from the clip's end into its start, so a loop has no
// seam; whether the voice ends there is the mixer's business. Any thread: one lock, held for a
// copy or for one block of decoding.
class ClipStream {
public:
    // How far Fill decodes ahead of the play position: a few frames of the game's loop.
    static constexpr std::size_t AheadFrames = 48000 * 3 / 10;
    // Decoding goes in blocks of this many frames, so a lock is never held long.
    static constexpr std::size_t BlockFrames = 1024;

    // clip is streamed and outlives nothing: the stream keeps it.
    explicit ClipStream(std::shared_ptr<const AudioClip> clip);

    // Decodes until AheadFrames frames lie ready past the play position.
    void Fill();
    // Copies frames frames of the clip from position on (interleaved, the clip's channels) into
    // out, wrapping from the clip's end to its start. A position other than where the last
    // read ended (the voice was moved on without sound) starts decoding there afresh.
    void Read(std::size_t position, float* out, std::size_t frames);

private:
    // Decodes one block onto the end of what is ready; the caller holds the lock.
    void DecodeBlock();
    void Restart(std::size_t position);
    std::size_t ReadyFrames() const;

    std::shared_ptr<const AudioClip> mClip;
    std::unique_ptr<OggStream> mDecoder;
    std::size_t mChannels;
    std::size_t mLength;
    std::mutex mMutex;
    // Frames ready to play, interleaved, from mHead on; the first of them is clip frame mNext.
    std::vector<float> mReady;
    std::size_t mHead = 0;
    std::size_t mNext = 0;
    // The clip frame the decoder delivers next.
    std::size_t mDecoded = 0;
};

}  // namespace Engine
