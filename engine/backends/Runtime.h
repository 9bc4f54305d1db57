#pragma once

#include <cstdint>
#include <optional>

#include "engine/backends/Backend.h"

namespace Engine {

// The frame loop. One Tick is one frame, in this order: clock, input, behaviours' Start and
// Update in scene order, presentation. Later stages (dispatcher, physics, render, audio) slot in
// here and nowhere else.
class Runtime {
public:
    explicit Runtime(Backend& backend);

    Backend& GetBackend() { return mBackend; }

    // One frame; false once the backend or the game asked to quit.
    bool Tick();
    // Frames until quit or until maxFrames frames ran; returns the frames that ran.
    std::int64_t Run(std::optional<std::int64_t> maxFrames);

    // The backend's focus and pause notices: behaviours hear them first, then listeners.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);

private:
    Backend& mBackend;
};

}  // namespace Engine
