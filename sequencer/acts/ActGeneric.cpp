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

Act::ActFlowGeneric::ActFlowGeneric(UpdateCallback func, float offset)
    : mFunc(std::move(func)), mOffset(offset) {
    assert(mFunc && "a flow needs its update callback");
}

void Act::ActFlowGeneric::OnUpdate() {
    if (!mIsDone) {
        mIsDone = mFunc();
    }
}

}  // namespace Frame
