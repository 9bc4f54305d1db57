#include "engine/audio/AudioClip.h"

#include <cassert>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/audio/detail/OggStream.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Whether the clip of this name has not been reported yet in this run: a clip loaded again (a
// track played again) tells of the same damage only once. Loads may run on any thread.
bool FirstReport(const std::string& name) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    std::lock_guard lock(mutex);
    return reported.insert(name).second;
}

void ReportCutShort(const std::string& name, const std::optional<std::string>& cut) {
    if (cut && FirstReport(name)) {
        Log::Error("[AudioClip.Load] " + name + " is cut short (" + *cut +
                   "); it plays up to where it stops");
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : Resource(std::move(name)),
      mChannels(channels),
      mFrames(samples.size() / static_cast<std::size_t>(channels)),
      mSamples(std::move(samples)) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(mSamples.size() % static_cast<std::size_t>(channels) == 0 && "whole frames only");
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, std::string encoded)
    : Resource(std::move(name)),
      mChannels(channels),
      mFrames(frames),
      mEncoded(std::move(encoded)) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, std::string ogg,
                                               std::string& error) {
    const auto stream = OggStream::Open(ogg, error);
    if (stream == nullptr) {
        return nullptr;
    }
    if (stream->SampleRate() != SampleRate) {
        error = "the stream's rate is not the mixer's";
        return nullptr;
    }
    if (stream->Frames() == 0) {
        error = "the stream does not tell its length";
        return nullptr;
    }
    const int channels = stream->Channels();
    const std::size_t frames = stream->Frames();
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frames, std::move(ogg)));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, const PcmBuffer& pcm) {
    if (pcm.sampleRate == SampleRate) {
        return std::make_shared<AudioClip>(std::move(name), pcm.channels, pcm.samples);
    }
    PcmBuffer converted = AudioDecoder::Resample(pcm, SampleRate);
    return std::make_shared<AudioClip>(std::move(name), converted.channels,
                                       std::move(converted.samples));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), 1, std::vector<float>{});
}

std::shared_ptr<Resource> AudioClip::Decode(std::string name, std::string bytes) {
    std::string error;
    const bool ogg = bytes.starts_with("OggS");
    // A file cut short still plays up to where it stops; it is told once it is known to play.
    const auto cut = ogg ? AudioDecoder::OggCutShort(bytes) : std::nullopt;
    // Music plays from its encoded form; only a stream that cannot (another rate) is decoded
    // whole, and anything unreadable is reported by the decoder below.
    if (ogg) {
        if (auto streamed = Streamed(name, bytes, error)) {
            ReportCutShort(name, cut);
            return streamed;
        }
    }
    PcmBuffer pcm;
    const bool decoded = AudioDecoder::Decode(bytes, pcm, error);
    if (decoded && pcm.Frames() == 0) {
        error = "it holds no sound";
    }
    if (!decoded || pcm.Frames() == 0) {
        Log::Error("[AudioClip.Load] Can't decode " + name + ": " + error);
        return Silent(std::move(name));
    }
    ReportCutShort(name, cut);
    return FromPcm(std::move(name), pcm);
}

void AudioClip::RegisterLoaders() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Resources::RegisterLoader(".wav", Decode);
        Resources::RegisterLoader(".ogg", Decode);
    });
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    RegisterLoaders();
    if (auto clip = Resources::Load<AudioClip>(path)) {
        return clip;
    }
    Log::Error("[AudioClip.Load] No audio clip at " + std::string(path));
    return Silent(std::string(path));
}

}  // namespace Engine
