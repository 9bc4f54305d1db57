#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/detail/AudioDecoder.h"
#include "engine/resources/Resources.h"

namespace Engine {

// A sound ready for the mixer, mono or stereo at the mixer's rate: either decoded in memory
// (interleaved floats), or — for Ogg Vorbis at the mixer's rate, such as the music — kept
// encoded and decoded by the mixer a little ahead of where it plays. Clips never change once
// made, so the mixer's thread reads them without locks.
class AudioClip final : public Resource {
public:
    static constexpr int SampleRate = 48000;

    // samples are interleaved at SampleRate; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    // A clip the mixer decodes as it plays; null, with the reason in error, unless ogg is a
    // readable Ogg Vorbis stream at the mixer's rate that tells its length.
    static std::shared_ptr<AudioClip> Streamed(std::string name, std::string ogg,
                                               std::string& error);
    // Converts decoded sound to the mixer's rate.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, const PcmBuffer& pcm);
    // A clip that plays nothing, for a sound that could not be had.
    static std::shared_ptr<AudioClip> Silent(std::string name);

    // The clip at path under the asset root ("Sounds/win" finds "Sounds/win.wav" or
    // ".ogg"). Never null: a missing or damaged file is one error line naming the path, and a
    // silent clip.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    // The resource loader for ".wav" and ".ogg": decodes, or logs why not and gives a silent
    // clip. RegisterLoaders hands it to Resources once per process (the first Load does it if
    // start-up did not); later calls leave whatever is registered alone.
    static std::shared_ptr<Resource> Decode(std::string name, std::string bytes);
    static void RegisterLoaders();

    int Channels() const { return mChannels; }
    std::size_t Frames() const { return mFrames; }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / SampleRate; }
    bool IsEmpty() const { return mFrames == 0; }
    // The decoded samples; empty for a streamed clip.
    const std::vector<float>& Samples() const { return mSamples; }
    bool IsStreamed() const { return !mEncoded.empty(); }
    // The encoded stream of a streamed clip; empty for the others.
    std::string_view Encoded() const { return mEncoded; }

private:
    AudioClip(std::string name, int channels, std::size_t frames, std::string encoded);

    int mChannels;
    std::size_t mFrames;
    std::vector<float> mSamples;
    std::string mEncoded;
};

}  // namespace Engine
