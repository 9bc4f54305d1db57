#include <cassert>

#include "sequencer/acts/Acts.h"

namespace Frame {

void Act::ActSequence::OnUpdate() {
    if (mIsDone) {
        return;
    }
    assert(mHead <= mSequence.size());
    if (mHead == mSequence.size()) {
        mIsDone = true;
        mSequence = {};
        mHead = 0;
        return;
    }
    // The step may append to this sequence and so move the queue's storage: hold the act, not
    // the slot.
    IAct* head = mSequence[mHead].get();
    head->OnUpdate();
    if (head->IsDone()) {
        PopHead();
    }
}

float* Act::ActSequence::Countdown() {
    // Once the last step is done, the next update ends the sequence: that is no countdown.
    return mIsDone || mHead == mSequence.size() ? nullptr : mSequence[mHead]->Countdown();
}

void Act::ActSequence::Add(std::shared_ptr<IAct> act) {
    assert(act != nullptr && "a sequence step cannot be null");
    if (act == nullptr) {
        return;
    }
    mSequence.push_back(std::move(act));
}

void Act::ActSequence::PopHead() {
    assert(mHead < mSequence.size());
    mSequence[mHead].reset();
    ++mHead;
    if (mHead == mSequence.size()) {
        // Keeps the capacity, so a sequence refilled while it runs does not allocate again.
        mSequence.clear();
        mHead = 0;
    } else if (mHead >= 16 && mHead * 2 >= mSequence.size()) {
        mSequence.erase(mSequence.begin(), mSequence.begin() + static_cast<std::ptrdiff_t>(mHead));
        mHead = 0;
    }
}

}  // namespace Frame
