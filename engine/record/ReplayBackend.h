#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/backends/Backend.h"
#include "engine/record/Recording.h"
#include "engine/record/detail/FrameClock.h"

namespace Engine::Record {

// Plays a recording back through the backend it wraps: each frame gets its recorded delta, the
// screen its recorded size, and the game what the recorded frame handed it, in order; the
// inner backend only paces and shows the frames (its own player's input must be off). Where a
// recorded checksum differs from the game's, the replay has diverged at that frame.
class ReplayBackend final : public Backend {
public:
    using Checksum = std::function<std::uint64_t()>;

    // The recording must outlive the backend.
    ReplayBackend(Backend& inner, const Recording& recording, Checksum checksum);

    RuntimePlatform Platform() const override { return mInner.Platform(); }
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override;
    IGraphicsDevice* Graphics() override { return mInner.Graphics(); }
    bool MustRedraw() const override { return mInner.MustRedraw(); }
    void Present(bool drew) override;

    // The first frame whose checksum differed; none while every one matched.
    std::optional<std::int64_t> DivergedAt() const { return mDivergedAt; }

private:
    // The recorded line of the frame running now; null for a frame without one.
    const Frame* Current() const;

    Backend& mInner;
    const Recording& mRecording;
    Checksum mChecksum;
    FrameClock mClock;
    ScreenSize mScreen;
    std::int64_t mFrame = 0;
    std::size_t mNext = 0;
    std::optional<std::int64_t> mDivergedAt;
};

}  // namespace Engine::Record
