#pragma once

namespace Engine {

// How fast the scene's ambient motion runs — what moves by itself while nothing happens (swaying
// plants, glints, a flickering light, drifting motes, a looping hint) — as a share of its normal
// speed. It slows to a stop once nobody has touched the game for a while, so that a still screen
// is not redrawn at all, and the first input brings it back in that same frame. With reduced
// motion it stands still from the start, and what shows what happened (a slide, a merge, a
// window) asks IsReduced to show it without moving about: a fade where it would slide, a flash
// where it would bounce, in the same time. Work that shows what happened never waits for the
// speed. Main thread only.
class AmbientMotion {
public:
    static constexpr double RestAfterSeconds = 10.0;
    static constexpr double SlowingSeconds = 2.0;

    // 1 at normal speed, 0 at rest; between the two while it slows down.
    static float Speed();
    static bool IsResting() { return Speed() == 0.0f; }

    static void SetReduced(bool reduced);
    static bool IsReduced();

    // The frame loop's step, after the frame's input was read.
    static void Advance(bool hadInput, double seconds);
    // Full speed, not reduced; for tests and for a new run in the same process.
    static void Reset();
};

}  // namespace Engine
