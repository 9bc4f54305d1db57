#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Platform::SoundPlayer {

// One catalogue entry: the name callers use and the resource its clip comes from. The clip is
// loaded on its first use and kept for the application's life.
class Sound {
public:
    Sound(std::string name, std::string resource)
        : Name(std::move(name)), mResource(std::move(resource)) {}

    // Never null: a clip that cannot be had is reported once and stays silent.
    const std::shared_ptr<Engine::AudioClip>& Clip() {
        if (Instance == nullptr) {
            Instance = Engine::AudioClip::Load(mResource);
        }
        return Instance;
    }

    const std::string& Resource() const { return mResource; }

    std::string Name;
    std::shared_ptr<Engine::AudioClip> Instance;

private:
    std::string mResource;
};

}  // namespace Platform::SoundPlayer
