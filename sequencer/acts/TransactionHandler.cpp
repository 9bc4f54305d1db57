/*
 * Runs its callback once, on the first update, then stays unfinished until Done is called on the
 * result it passed out.
 */
#include <cassert>

#include "sequencer/acts/Acts.h"

namespace Frame {

Act::TransactionHandler::TransactionHandler(TransactionCallback onRun) : mOnRun(std::move(onRun)) {
    assert(mOnRun && "a transaction without a callback could never be done");
}

void Act::TransactionHandler::OnUpdate() {
    if (mStarted) {
        return;
    }
    mStarted = true;
    // Moved to a local so that whatever the callback captured is released after the call, even
    // while the handler still waits for Done.
    TransactionCallback onRun = std::move(mOnRun);
    mOnRun = nullptr;
    if (onRun) {
        onRun(shared_from_this());
    }
}

}  // namespace Frame
