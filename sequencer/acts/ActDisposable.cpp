/*
 * Takes a share in the wrapped act, which must not be null.
 */
#include <cassert>

#include "sequencer/acts/Acts.h"

namespace Frame {

Act::ActDisposable::ActDisposable(std::shared_ptr<IAct> act) : mAct(std::move(act)) {
    assert(mAct != nullptr);
}

}  // namespace Frame
