#include "engine/audio/AudioClip.h"

#include <cassert>
#include <mutex>
#include <unordered_set>
#include <utility>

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

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : Resource(std::move(name)), mChannels(channels), mSamples(std::move(samples)) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(mSamples.size() % static_cast<std::size_t>(channels) == 0 && "whole frames only");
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
    PcmBuffer pcm;
    std::string error;
    const bool decoded = AudioDecoder::Decode(bytes, pcm, error);
    if (decoded && pcm.Frames() == 0) {
        error = "it holds no sound";
    }
    if (!decoded || pcm.Frames() == 0) {
        Log::Error("[AudioClip.Load] Can't decode " + name + ": " + error);
        return Silent(std::move(name));
    }
    if (bytes.starts_with("OggS")) {
        if (const auto cut = AudioDecoder::OggCutShort(bytes); cut && FirstReport(name)) {
            Log::Error("[AudioClip.Load] " + name + " is cut short (" + *cut +
                       "); it plays up to where it stops");
        }
    }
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
