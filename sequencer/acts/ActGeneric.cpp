/*
 * Runs a callback once per update until it returns true, and counts a delay down by frame time
 * until the rest is negative.
 */
#include <cassert>

#include "engine/core/Time.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

Act::ActGeneric::ActGeneric(UpdateCallback func) : mFunc(std::move(func)) {
    assert(mFunc && "a step needs its update callback");
}

void Act::ActGeneric::OnUpdate() {
    if (!mIsDone) {
        mIsDone = mFunc();
    }
}

void Act::ActDelay::OnUpdate() {
    if (!mIsDone) {
        mRemaining -= Engine::Time::DeltaTime();
        mIsDone = mRemaining < 0.0f;
    }
}

}  // namespace Frame
