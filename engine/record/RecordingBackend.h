#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/backends/Backend.h"
#include "engine/record/Recording.h"
#include "engine/record/detail/FrameClock.h"

namespace Engine::Record {

// Records the run of the backend it wraps: the header at once, then for every frame what the
// inner backend handed the game (input, focus and pause notices, a new screen size), the
// frame's delta when it is not the fixed one, and the game's checksum every ChecksumInterval
// frames; one line for each frame with any of them. The local clock moves with the frames.
// The runtime that drives it must go before it.
class RecordingBackend final : public Backend {
public:
    using Checksum = std::function<std::uint64_t()>;

    RecordingBackend(Backend& inner, std::ostream& out, Header header, Checksum checksum);

    RuntimePlatform Platform() const override { return mInner.Platform(); }
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override;
    IGraphicsDevice* Graphics() override { return mInner.Graphics(); }
    bool MustRedraw() const override { return mInner.MustRedraw(); }
    void Present(bool drew) override;

    // Writes the end line; false when the file could not take everything written.
    bool Finish(std::int64_t frames, const std::string& exitLine);

private:
    Backend& mInner;
    std::ostream& mOut;
    std::optional<float> mFixedDelta;
    ScreenSize mScreen;
    Checksum mChecksum;
    FrameClock mClock;
    Frame mFrame;
};

}  // namespace Engine::Record
