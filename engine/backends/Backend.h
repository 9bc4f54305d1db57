#pragma once

#include "engine/core/Application.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

// What the runtime needs from a platform: events, a clock and a place to show the frame.
// Headless, desktop and web backends implement it; nothing above the engine sees which one runs.
class Backend {
public:
    virtual ~Backend() = default;

    virtual RuntimePlatform Platform() const = 0;
    // Applies the input that arrived since the previous frame (Input::Apply) and reports focus
    // and pause changes to the runtime. False when the player asked to close the game.
    virtual bool PollEvents(class Runtime& runtime) = 0;
    // Unscaled seconds since the previous frame.
    virtual float NextFrameDelta() = 0;
    // Where the runtime renders the frame; null when nothing is drawn (plain headless runs).
    virtual IGraphicsDevice* Graphics() { return nullptr; }
    virtual void Present() = 0;
};

}  // namespace Engine
