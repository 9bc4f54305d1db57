#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tasks/Future.h"
#include "framework/utils/TaskExtensions.h"

namespace Platform::Utils {

// FadeValue over an audio source's volume: from the next frame on, from, the values between,
// and at last exactly to, after time seconds. The source must outlive the fade (scene objects
// live for the whole run).
inline Engine::Tasks::Future<> FadeVolume(Engine::AudioSource& source, float from, float to,
                                          float time) {
    return TaskExtensions::FadeValue([&source](float volume) { source.SetVolume(volume); }, from,
                                     to, time);
}

}  // namespace Platform::Utils
