/*
 * Counts a delay down per frame; a rest of exactly zero still waits.
 */
#include "engine/core/Time.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

void Act::ActDelay::OnUpdate() {
    if (!mIsDone) {
        mRemaining -= Engine::Time::DeltaTime();
        mIsDone = mRemaining < 0.0f;
    }
}

}  // namespace Frame
