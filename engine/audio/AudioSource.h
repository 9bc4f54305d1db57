#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// Plays clips through the mixer. Play starts its own clip from the beginning (looping if asked);
// PlayOneShot plays any clip once on top of whatever the source plays already. The source's
// volume scales everything it plays, also what has started, so fades apply at once. A source
// plays only while it is active and enabled; disabling or destroying it stops it.
class AudioSource final : public Behaviour {
public:
    AudioSource();
    // A copy has the clip, volume and loop switch, and plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip) { mClip = std::move(clip); }

    float Volume() const { return mChannel->volume.load(); }
    // Clamped to [0, 1].
    void SetVolume(float volume);

    bool Loop() const { return mChannel->loop.load(); }
    // Also for the clip that plays now: switching it off lets it finish its pass.
    void SetLoop(bool loop) { mChannel->loop.store(loop); }

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops everything the source plays, one-shots too.
    void Stop();
    // True while anything the source started still plays.
    bool IsPlaying() const { return mChannel->voices.load() > 0; }

protected:
    void OnDisable() override;

private:
    bool CanPlay(const char* operation) const;

    std::shared_ptr<AudioClip> mClip;
    std::shared_ptr<AudioMixer::Channel> mChannel;
};

}  // namespace Engine
