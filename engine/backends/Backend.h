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
    // Whether the frame must reach the device even when it would show what the last one did:
    // so for devices read back at any time (headless); for a window only once it lost its
    // picture (shown again, resized).
    virtual bool MustRedraw() const { return true; }
    // Ends the frame; drew tells whether it reached the device, or showed nothing new.
    virtual void Present(bool drew) = 0;
};

}  // namespace Engine
