#pragma once

#include <cstdint>

namespace Engine {

// The frame clock. The runtime advances it once per frame; everything else only reads it.
class Time {
public:
    // Seconds since the previous frame, multiplied by the time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the first frame.
    static double Elapsed();
    // Frames begun so far; 1 during the first frame.
    static std::int64_t FrameCount();

    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

}  // namespace Engine
