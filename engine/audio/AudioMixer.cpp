#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/ClipStream.h"

namespace Engine {
namespace {

// ---- state -----------------------------------------------------------------------------------

struct Voice {
    std::shared_ptr<AudioMixer::Channel> channel;
    std::shared_ptr<const AudioClip> clip;
    // For a streamed clip, the frames decoded ahead of position; null for one in memory, and
    // for a streamed one until it is first heard.
    std::shared_ptr<ClipStream> stream;
    std::size_t position = 0;
    float gain = 1.0f;
    // The volume the previous block ended with; each block ramps from it to the channel's
    // volume of now, so that a fade moves smoothly instead of in one step per frame.
    float lastVolume = -1.0f;
    bool main = false;
};

struct State {
    std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<AudioCapture*> captures;
    int listeners = 0;
    float listenerVolume = 1.0f;
    float lastMaster = -1.0f;
    std::int64_t mixedFrames = 0;
    std::atomic<int> devices{0};
    // A streamed voice's frames before they are summed.
    std::vector<float> streamed;

    // The frame loop's side; only the main thread touches these.
    double pendingFrames = 0.0;
    std::vector<float> frameBuffer;
    std::vector<std::shared_ptr<ClipStream>> filling;
};

State& GetState() {
    static State state;
    return state;
}

bool IsCaptured(State& state) {
    std::lock_guard lock(state.mutex);
    return !state.captures.empty();
}

// A frame loop that stalls longer than this (a breakpoint, a hitch) does not make up for it.
constexpr std::size_t MaxFramesPerAdvance = AudioMixer::SampleRate / 4;

float Limit(float sample) {
    constexpr float Knee = AudioMixer::LimiterKnee;
    constexpr float Range = 1.0f - Knee;
    const float magnitude = std::abs(sample);
    if (magnitude <= Knee) {
        return sample;
    }
    // Slope 1 at the knee, so the bend is smooth; never reaches 1.
    return std::copysign(Knee + Range * std::tanh((magnitude - Knee) / Range), sample);
}

// Adds the voice's next frames into out and moves it on; with out null, only moves it on (no
// one listens, so nothing is decoded or summed). False once the voice has ended.
bool MixVoice(Voice& voice, float* out, std::size_t frames, std::vector<float>& streamed) {
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.Frames();
    const std::size_t channels = static_cast<std::size_t>(clip.Channels());
    const bool stereo = channels == 2;
    const bool loops = voice.main && voice.channel->loop.load(std::memory_order_relaxed);
    const float target = voice.channel->volume.load(std::memory_order_relaxed) * voice.gain;
    const float start = voice.lastVolume < 0.0f ? target : voice.lastVolume;
    const float step = (target - start) / static_cast<float>(frames);
    voice.lastVolume = target;
    for (std::size_t done = 0; done < frames;) {
        if (voice.position >= length) {
            if (!loops || length == 0) {
                return false;
            }
            voice.position = 0;
        }
        const std::size_t count = std::min(frames - done, length - voice.position);
        if (out != nullptr) {
            const float* samples = clip.Samples().data() + voice.position * channels;
            if (clip.IsStreamed() && voice.stream == nullptr) {
                voice.stream = std::make_shared<ClipStream>(voice.clip);
            }
            if (voice.stream != nullptr) {
                streamed.resize(std::max(streamed.size(), count * channels));
                voice.stream->Read(voice.position, streamed.data(), count);
                samples = streamed.data();
            }
            float* target = out + 2 * done;
            for (std::size_t i = 0; i < count; ++i) {
                const float volume = start + step * static_cast<float>(done + i + 1);
                if (stereo) {
                    target[2 * i] += samples[2 * i] * volume;
                    target[2 * i + 1] += samples[2 * i + 1] * volume;
                } else {
                    const float sample = samples[i] * volume;
                    target[2 * i] += sample;
                    target[2 * i + 1] += sample;
                }
            }
        }
        voice.position += count;
        done += count;
    }
    // A clip that ends exactly here is over now, not one block later.
    return voice.position < length || loops;
}

void Release(Voice& voice) {
    voice.channel->voices.fetch_sub(1, std::memory_order_relaxed);
}

// With nothing sounding, a change of the listener's volume needs no ramp: the next sound
// starts at the volume of its moment.
void ForgetRampWhenSilent(State& state) {
    if (state.voices.empty()) {
        state.lastMaster = -1.0f;
    }
}

// Moves every voice on by frames frames, summing them into out unless it is null; the caller
// holds the lock.
void MixLocked(State& state, float* out, std::size_t frames) {
    auto& voices = state.voices;
    for (std::size_t i = 0; i < voices.size();) {
        if (MixVoice(voices[i], out, frames, state.streamed)) {
            ++i;
        } else {
            Release(voices[i]);
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Sources play on without a listener; nobody hears them.
    const float master = state.listeners > 0 ? state.listenerVolume : 0.0f;
    const float start = state.lastMaster < 0.0f ? master : state.lastMaster;
    const float step = (master - start) / static_cast<float>(frames);
    state.lastMaster = master;
    ForgetRampWhenSilent(state);
    if (out == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = start + step * static_cast<float>(i + 1);
        out[2 * i] = Limit(out[2 * i] * gain);
        out[2 * i + 1] = Limit(out[2 * i + 1] * gain);
    }
    state.mixedFrames += static_cast<std::int64_t>(frames);
}

// Decodes ahead for every streamed voice, outside the mixer's lock so a device's thread that
// pulls meanwhile waits for at most one block.
void FillStreams(State& state) {
    {
        std::lock_guard lock(state.mutex);
        for (const Voice& voice : state.voices) {
            if (voice.stream != nullptr) {
                state.filling.push_back(voice.stream);
            }
        }
    }
    for (const auto& stream : state.filling) {
        stream->Fill();
    }
    state.filling.clear();
}

}  // namespace

// ---- mixing ----------------------------------------------------------------------------------

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * Channels, 0.0f);
    if (frames == 0) {
        return;
    }
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    MixLocked(state, out, frames);
    for (AudioCapture* capture : state.captures) {
        capture->Append(out, frames);
    }
}

void AudioMixer::Advance(float unscaledDelta) {
    auto& state = GetState();
    if (state.devices.load() > 0) {
        state.pendingFrames = 0.0;
        FillStreams(state);
        return;
    }
    state.pendingFrames += static_cast<double>(std::max(unscaledDelta, 0.0f)) * SampleRate;
    // To the nearest frame, carrying the difference: a delta of 1/50 s as a float is a hair
    // under 960 frames, and must still give 960.
    const double rounded = std::max(std::floor(state.pendingFrames + 0.5), 0.0);
    state.pendingFrames -= rounded;
    auto frames = static_cast<std::size_t>(rounded);
    frames = std::min(frames, MaxFramesPerAdvance);
    if (frames == 0) {
        return;
    }
    {
        std::lock_guard lock(state.mutex);
        // With no device and nothing capturing, nobody hears the mix: the voices only move on.
        if (state.captures.empty()) {
            MixLocked(state, nullptr, frames);
            return;
        }
    }
    state.frameBuffer.resize(frames * Channels);
    Mix(state.frameBuffer.data(), frames);
}

void AudioMixer::AttachDevice() {
    GetState().devices.fetch_add(1);
}

void AudioMixer::DetachDevice() {
    [[maybe_unused]] const int before = GetState().devices.fetch_sub(1);
    assert(before > 0 && "a device detached that never attached");
}

bool AudioMixer::IsDeviceAttached() {
    return GetState().devices.load() > 0;
}

bool AudioMixer::IsAudible() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.listeners == 0 || state.listenerVolume <= 0.0f) {
        return false;
    }
    return std::any_of(state.voices.begin(), state.voices.end(), [](const Voice& voice) {
        // A voice still fading out is heard until its last block ends at 0.
        return voice.channel->volume.load(std::memory_order_relaxed) * voice.gain > 0.0f ||
               voice.lastVolume > 0.0f;
    });
}

std::size_t AudioMixer::VoiceCount() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.voices.size();
}

std::int64_t AudioMixer::MixedFrames() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.mixedFrames;
}

// ---- sources and listeners -------------------------------------------------------------------

void AudioMixer::Start(const std::shared_ptr<Channel>& channel,
                       std::shared_ptr<const AudioClip> clip, bool main, float gain) {
    assert(channel != nullptr);
    auto& state = GetState();
    // Where someone listens, the decoder opens, and with a device its first frames decode,
    // before the lock is taken; unheard (headless), music opens no decoder until it is heard.
    std::shared_ptr<ClipStream> stream;
    if (clip != nullptr && clip->IsStreamed() && (IsDeviceAttached() || IsCaptured(state))) {
        stream = std::make_shared<ClipStream>(clip);
        if (IsDeviceAttached()) {
            stream->Fill();
        }
    }
    std::lock_guard lock(state.mutex);
    auto& voices = state.voices;
    if (main) {
        const auto old = std::find_if(voices.begin(), voices.end(), [&](const Voice& voice) {
            return voice.main && voice.channel == channel;
        });
        if (old != voices.end()) {
            Release(*old);
            voices.erase(old);
        }
    }
    if (clip == nullptr || clip->IsEmpty()) {
        return;
    }
    Voice voice;
    voice.channel = channel;
    voice.clip = std::move(clip);
    voice.stream = std::move(stream);
    voice.gain = gain;
    voice.main = main;
    channel->voices.fetch_add(1, std::memory_order_relaxed);
    voices.push_back(std::move(voice));
}

void AudioMixer::Stop(const Channel& channel) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.voices, [&](Voice& voice) {
        if (voice.channel.get() != &channel) {
            return false;
        }
        Release(voice);
        return true;
    });
    ForgetRampWhenSilent(state);
}

void AudioMixer::ListenerEnabled(bool enabled) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.listeners += enabled ? 1 : -1;
    assert(state.listeners >= 0);
}

void AudioMixer::SetListenerVolume(float volume) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::ListenerVolume() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.listenerVolume;
}

void AudioMixer::AddCapture(AudioCapture& capture) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(&capture);
}

void AudioMixer::RemoveCapture(AudioCapture& capture) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, &capture);
}

// ---- capture ---------------------------------------------------------------------------------

AudioCapture::AudioCapture() {
    AudioMixer::AddCapture(*this);
}

AudioCapture::~AudioCapture() {
    AudioMixer::RemoveCapture(*this);
}

void AudioCapture::Append(const float* samples, std::size_t frames) {
    std::lock_guard lock(mMutex);
    mSamples.insert(mSamples.end(), samples, samples + frames * AudioMixer::Channels);
}

std::vector<float> AudioCapture::Samples() const {
    std::lock_guard lock(mMutex);
    return mSamples;
}

std::size_t AudioCapture::Frames() const {
    std::lock_guard lock(mMutex);
    return mSamples.size() / AudioMixer::Channels;
}

float AudioCapture::Peak(std::size_t begin, std::size_t end) const {
    std::lock_guard lock(mMutex);
    end = std::min(end, mSamples.size() / AudioMixer::Channels);
    float peak = 0.0f;
    for (std::size_t i = begin * AudioMixer::Channels; i < end * AudioMixer::Channels; ++i) {
        peak = std::max(peak, std::abs(mSamples[i]));
    }
    return peak;
}

float AudioCapture::Rms(std::size_t begin, std::size_t end) const {
    std::lock_guard lock(mMutex);
    end = std::min(end, mSamples.size() / AudioMixer::Channels);
    if (begin >= end) {
        return 0.0f;
    }
    double sum = 0.0;
    for (std::size_t i = begin * AudioMixer::Channels; i < end * AudioMixer::Channels; ++i) {
        sum += static_cast<double>(mSamples[i]) * mSamples[i];
    }
    return static_cast<float>(
        std::sqrt(sum / static_cast<double>((end - begin) * AudioMixer::Channels)));
}

void AudioCapture::Clear() {
    std::lock_guard lock(mMutex);
    mSamples.clear();
}

}  // namespace Engine
