#pragma once

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"

namespace Engine::Record {

// The local clock of a recorded or a replayed run: the recorded start moved on by the frames'
// deltas, so that "now" reads the same in both, however fast either ran.
class FrameClock {
public:
    explicit FrameClock(DateTime start) : mStart(start) {
        LocalClock::SetSource([this] {
            return mStart + TimeSpan(static_cast<std::int64_t>(
                                std::llround(mElapsed * DateTime::TicksPerSecond)));
        });
    }
    ~FrameClock() { LocalClock::ResetSource(); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    void Advance(float delta) { mElapsed += delta; }

private:
    DateTime mStart;
    double mElapsed = 0.0;
};

}  // namespace Engine::Record
