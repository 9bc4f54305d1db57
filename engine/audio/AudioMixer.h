#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class AudioClip;

// The software mixer: every playing clip summed into 48 kHz stereo float, scaled by the
// listener's volume and passed through a soft limiter so that loud moments never clip. An
// output pulls it: the desktop's audio device from its own thread, or — with no device, as in
// headless runs — the frame loop, a frame's worth of samples each frame. With neither a device
// nor a capture nobody hears the mix, so the frame loop only moves the voices on.
class AudioMixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    // Below this the limiter leaves samples alone; above it they bend smoothly towards 1.
    static constexpr float LimiterKnee = 0.8f;

    AudioMixer() = delete;

    // Writes frames stereo frames (2 × frames floats) into out and moves every voice on. Any
    // thread; the lock it takes is held only for this block.
    static void Mix(float* out, std::size_t frames);

    // The frame loop's audio stage: mixes the frame's worth of samples, unless a device pulls;
    // then it decodes ahead for the streamed clips instead, off the device's thread.
    static void Advance(float unscaledDelta);

    // An output that pulls the mixer from its own thread announces itself; while one does,
    // Advance mixes nothing.
    static void AttachDevice();
    static void DetachDevice();
    static bool IsDeviceAttached();

    // Whether the mix can be heard: some clip plays at a volume above 0 to a listener that
    // is on and not turned down. An output may rest while it is not (the browser suspends its
    // audio then).
    static bool IsAudible();
    // Clips playing now, over every source.
    static std::size_t VoiceCount();
    // Frames mixed since the program started.
    static std::int64_t MixedFrames();

    // One audio source's side of the mixer: its volume and loop switch as the mixer's thread
    // reads them, and how many of its clips play.
    struct Channel {
        std::atomic<float> volume{1.0f};
        std::atomic<bool> loop{false};
        std::atomic<int> voices{0};
    };

private:
    friend class AudioSource;
    friend class AudioListener;
    friend class AudioCapture;

    // The main clip of a channel replaces the one it had; one-shots pile up beside it.
    static void Start(const std::shared_ptr<Channel>& channel,
                      std::shared_ptr<const AudioClip> clip, bool main, float gain);
    static void Stop(const Channel& channel);
    static void ListenerEnabled(bool enabled);
    static void SetListenerVolume(float volume);
    static float ListenerVolume();
    static void AddCapture(class AudioCapture& capture);
    static void RemoveCapture(class AudioCapture& capture);
};

// Keeps every frame mixed while it lives, whoever pulled it; tests read the mixer's output
// through it.
class AudioCapture {
public:
    AudioCapture();
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Interleaved stereo.
    std::vector<float> Samples() const;
    std::size_t Frames() const;
    // The largest absolute sample, and the root mean square over both channels, of frames
    // [begin, end) of what was captured (clamped to what there is).
    float Peak(std::size_t begin, std::size_t end) const;
    float Rms(std::size_t begin, std::size_t end) const;
    void Clear();

private:
    friend class AudioMixer;
    void Append(const float* samples, std::size_t frames);

    mutable std::mutex mMutex;
    std::vector<float> mSamples;
};

}  // namespace Engine
