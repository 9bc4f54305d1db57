#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// Where sources are heard. The mixer's output is silent while no listener is active and
// enabled; the volume scales everything heard.
class AudioListener final : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}
    ~AudioListener() override;

    // For the whole game, like the device's volume knob. Clamped to [0, 1].
    static float Volume();
    static void SetVolume(float volume);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool mCounted = false;
};

}  // namespace Engine
