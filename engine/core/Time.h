#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. The runtime advances it once per frame; everything else only reads it.
class Time {
public:
    // A longer frame (a breakpoint, a dragged window, a stalled disk) counts as this long, so
    // that animations and physics never leap past their ends in one step.
    static constexpr float MaximumDeltaTime = 0.25f;
    // The shortest fixed step a run may be given: the timers count frame time in floats up to
    // minutes, and a shorter step would be lost in their rounding, a game that never advances.
    static constexpr float MinimumDeltaTime = 1e-4f;

    // Seconds since the previous frame, multiplied by the time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the first frame.
    static double Elapsed();
    // Frames begun so far; 1 during the first frame.
    static std::int64_t FrameCount();

    // Clamps the delta to MaximumDeltaTime.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

}  // namespace Engine
