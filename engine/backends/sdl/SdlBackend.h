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
// with a buffer swap. Closing the window first tells the game it is paused (so it can save),
// then ends the loop.
class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlContext& context);

    RuntimePlatform Platform() const override;
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override;
    IGraphicsDevice* Graphics() override;
    void Present() override;

    // Every frame counts this long, whatever the clock says (frames are still paced by it).
    void SetFixedDelta(std::optional<float> delta) { mFixedDelta = delta; }
    // Input for the next frame, after the window's own; the autoplayer drives a window so.
    void Inject(InputEvent event) { mPending.push_back(event); }

private:
    void UpdateScreenSize();
    Vector2 ToScreen(float windowX, float windowY) const;

    SdlContext& mContext;
    std::uint64_t mLastCounter = 0;
    bool mTextInput = false;
    float mPixelsPerPointX = 1.0f;
    float mPixelsPerPointY = 1.0f;
    std::optional<float> mFixedDelta;
    std::vector<InputEvent> mPending;
};

}  // namespace Engine
