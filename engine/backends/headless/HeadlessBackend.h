#pragma once

#include <vector>

#include "engine/backends/Backend.h"
#include "engine/input/Input.h"

namespace Engine {

// No window, no device: a virtual clock that advances by a fixed delta each frame, and input
// that tests and the autoplayer queue up for the next frame.
class HeadlessBackend final : public Backend {
public:
    static constexpr float DefaultDelta = 1.0f / 60.0f;

    explicit HeadlessBackend(float frameDelta = DefaultDelta,
                             RuntimePlatform platform = RuntimePlatform::LinuxPlayer);

    RuntimePlatform Platform() const override { return mPlatform; }
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override { return mFrameDelta; }
    IGraphicsDevice* Graphics() override { return mGraphics; }
    void Present(bool) override {}

    // An offscreen device to render every frame into (screenshots, pixel tests); null for none.
    void SetGraphics(IGraphicsDevice* device) { mGraphics = device; }

    void SetFrameDelta(float delta) { mFrameDelta = delta; }
    // Delivered at the start of the next frame, in order.
    void Inject(InputEvent event) { mPending.push_back(event); }

private:
    float mFrameDelta;
    RuntimePlatform mPlatform;
    std::vector<InputEvent> mPending;
    IGraphicsDevice* mGraphics = nullptr;
};

}  // namespace Engine
