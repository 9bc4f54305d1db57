/*
 * Counts enabled listeners into the mixer, which outputs silence at zero, and forwards the shared
 * volume to it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace Engine {

AudioListener::~AudioListener() {
    // Still set when no OnDisable came first, so the count drops exactly once.
    if (mCounted) {
        AudioMixer::ListenerEnabled(false);
    }
}

float AudioListener::Volume() {
    return AudioMixer::ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioMixer::SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    mCounted = true;
    AudioMixer::ListenerEnabled(true);
}

void AudioListener::OnDisable() {
    if (mCounted) {
        mCounted = false;
        AudioMixer::ListenerEnabled(false);
    }
}

}  // namespace Engine
