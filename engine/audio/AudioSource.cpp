/*
 * Drives the mixer through one channel per source: volume and loop live there as atomics read
 * while mixing, Play and PlayOneShot add voices to it, and Stop removes them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

AudioSource::AudioSource() : mChannel(std::make_shared<AudioMixer::Channel>()) {}

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), mClip(other.mClip), mChannel(std::make_shared<AudioMixer::Channel>()) {
    mChannel->volume.store(other.Volume());
    mChannel->loop.store(other.Loop());
}

AudioSource::~AudioSource() {
    // Voices share ownership of the channel, so without this they would outlive the source.
    AudioMixer::Stop(*mChannel);
}

void AudioSource::SetVolume(float volume) {
    mChannel->volume.store(std::clamp(volume, 0.0f, 1.0f));
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string("[AudioSource.") + operation + "] " + GetGameObject().Name() +
                 ": a source that is not active and enabled plays nothing");
    return false;
}

void AudioSource::Play() {
    if (CanPlay("Play")) {
        // With a null clip, Start still ends the main voice already playing.
        AudioMixer::Start(mChannel, mClip, true, 1.0f);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (CanPlay("PlayOneShot")) {
        // The scale is fixed per voice: source volume 0.5 with scale 0.5 plays at 0.25.
        AudioMixer::Start(mChannel, std::move(clip), false, std::clamp(volumeScale, 0.0f, 1.0f));
    }
}

void AudioSource::Stop() {
    AudioMixer::Stop(*mChannel);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
