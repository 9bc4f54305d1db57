/*
 * Turns the time since the last input, kept once for the whole process, into a speed between 1 and
 * 0.
 */
#include "engine/anim/AmbientMotion.h"

#include <algorithm>

namespace Engine {
namespace {

struct State {
    double sinceInput = 0.0;
    bool reduced = false;
};

State gState;

}  // namespace

float AmbientMotion::Speed() {
    if (gState.reduced) {
        return 0.0f;
    }
    // Negative until the slowing begins, hence the clamp. After 11 seconds without input it is
    // 0.5, and so is the speed.
    const double slowed = (gState.sinceInput - RestAfterSeconds) / SlowingSeconds;
    return static_cast<float>(1.0 - std::clamp(slowed, 0.0, 1.0));
}

void AmbientMotion::SetReduced(bool reduced) {
    gState.reduced = reduced;
}

bool AmbientMotion::IsReduced() {
    return gState.reduced;
}

void AmbientMotion::Advance(bool hadInput, double seconds) {
    gState.sinceInput = hadInput ? 0.0 : gState.sinceInput + seconds;
}

void AmbientMotion::Reset() {
    gState = State{};
}

}  // namespace Engine
