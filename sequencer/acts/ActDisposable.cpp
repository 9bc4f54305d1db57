/*
 * Wraps a running act so that its holder can end it early, while updates still pass to the inner
 * act.
 */
#include <cassert>

#include "sequencer/acts/Acts.h"

namespace Frame {

Act::ActDisposable::ActDisposable(std::shared_ptr<IAct> act) : mAct(std::move(act)) {
    assert(mAct != nullptr);
}

void Act::ActDisposable::OnUpdate() {
    // Read before the update, since the assertion compares both states; without assertions the
    // variable is unused.
    [[maybe_unused]] const bool wasDone = mAct->IsDone();
    mAct->OnUpdate();
    assert((!wasDone || mAct->IsDone()) && "a done act stays done");
}

}  // namespace Frame
