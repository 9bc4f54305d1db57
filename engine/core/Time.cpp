/*
 * Keeps one global frame clock: BeginFrame computes the deltas and totals, and the getters return
 * them unchanged until the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    double elapsed = 0.0;
    std::int64_t frames = 0;
};

Clock gClock;

}  // namespace

float Time::DeltaTime() {
    return gClock.delta;
}
float Time::UnscaledDeltaTime() {
    return gClock.unscaledDelta;
}
float Time::TimeScale() {
    return gClock.scale;
}

void Time::SetTimeScale(float scale) {
    assert(scale >= 0.0f);
    // Takes effect at the next BeginFrame, so readers within one frame agree on the delta.
    gClock.scale = scale;
}

double Time::Elapsed() {
    return gClock.elapsed;
}
std::int64_t Time::FrameCount() {
    return gClock.frames;
}

void Time::BeginFrame(float unscaledDelta) {
    assert(unscaledDelta >= 0.0f);
    gClock.unscaledDelta = std::min(unscaledDelta, Time::MaximumDeltaTime);
    // Scaling follows the clamp: a two-second frame at scale 2 counts as 0.25 unscaled and 0.5
    // scaled.
    gClock.delta = gClock.unscaledDelta * gClock.scale;
    gClock.elapsed += gClock.delta;
    ++gClock.frames;
}

void Time::Reset() {
    gClock = Clock{};
}

}  // namespace Engine
