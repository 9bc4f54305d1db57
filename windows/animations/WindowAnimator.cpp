/*
 * Supplies the default Show and Hide: a new sequence with nothing added to it.
 */
#include "windows/animations/WindowAnimator.h"

#include "sequencer/Act.h"

namespace Frame::Animations {

std::shared_ptr<IAct> WindowAnimator::Show() {
    return Act::Sequence();
}

std::shared_ptr<IAct> WindowAnimator::Hide() {
    return Act::Sequence();
}

}  // namespace Frame::Animations
