#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/input/Input.h"

namespace Engine {

class SdlContext;

// The desktop backend: SDL's events become the engine's input (mouse, touches, keys, typed
// text), the screen follows the window's drawable size, frames are timed by the clock and shown
// with a buffer swap. Frames are paced by sleeping, never faster than the display refreshes;
// a frame that shows nothing new is not swapped, and once frames have shown nothing new and no
// event has come for a while, the loop waits for an event, looking again only a few times a
// second. Closing the window first tells the game it is paused (so it can save), then ends the
// loop.
class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlContext& context);

    RuntimePlatform Platform() const override;
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override;
    IGraphicsDevice* Graphics() override;
    bool MustRedraw() const override { return mMustRedraw; }
    void Present(bool drew) override;

    // Every frame counts this long, whatever the clock says (frames are still paced by it).
    void SetFixedDelta(std::optional<float> delta) { mFixedDelta = delta; }
    // Input for the next frame, after the window's own; the autoplayer drives a window so.
    void Inject(InputEvent event) { mPending.push_back(event); }
    // Off while a replay drives the game: the window's pointer, keys, focus and minimising
    // reach it no more; closing and resizing the window still do.
    void SetPlayerInput(bool enabled) { mPlayerInput = enabled; }

private:
    void UpdateScreenSize();
    // Frames per second while anything changes: the target frame rate, at most the display's.
    int FrameRate() const;
    Vector2 ToScreen(float windowX, float windowY) const;

    SdlContext& mContext;
    std::uint64_t mLastCounter = 0;
    bool mTextInput = false;
    float mPixelsPerPointX = 1.0f;
    float mPixelsPerPointY = 1.0f;
    std::optional<float> mFixedDelta;
    std::vector<InputEvent> mPending;
    bool mPlayerInput = true;
    int mDisplayRate = 0;
    bool mMustRedraw = true;
    bool mHadEvents = false;
    // Frames in a row that drew nothing and had no event.
    int mQuietFrames = 0;
};

}  // namespace Engine
