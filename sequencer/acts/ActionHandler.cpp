#include "sequencer/acts/Acts.h"

namespace Frame {

void Act::ActionHandler::OnUpdate() {
    if (mIsDone) {
        return;
    }
    if (mAction) {
        mAction();
    }
    mIsDone = true;
    // Whatever the action captured goes with it.
    mAction = nullptr;
}

}  // namespace Frame
