#include <cassert>

#include "sequencer/acts/Acts.h"

namespace Frame {

std::weak_ptr<IActSet>& Act::SingleHandler::Slot() {
    static std::weak_ptr<IActSet> slot;
    return slot;
}

Act::SingleHandler::SingleHandler(std::shared_ptr<IActSet> set) {
    assert(set != nullptr && "Single needs a set");
    if (!Slot().expired() || set == nullptr) {
        mIsDone = true;
        return;
    }
    // A pointer of our own, whose life is this handler's, keeps the set alive. The slot watches
    // that one, not the caller's, so a caller that keeps its set cannot block the slot.
    IActSet* raw = set.get();
    mSet =
        std::shared_ptr<IActSet>(raw, [keep = std::move(set)](IActSet*) mutable { keep.reset(); });
    Slot() = mSet;
}

void Act::SingleHandler::OnUpdate() {
    if (mIsDone) {
        return;
    }
    if (mSet == nullptr) {
        mIsDone = true;
        return;
    }
    assert(Slot().lock() == mSet && "only the active single handler runs");
    mSet->OnUpdate();
    if (mSet->IsDone()) {
        mIsDone = true;
        Slot().reset();
        mSet.reset();
    }
}

void Act::SingleHandler::Add(std::shared_ptr<IAct> act) {
    // A refused handler owns no set: its steps must not slip into the active one.
    if (mSet != nullptr) {
        mSet->Add(std::move(act));
    }
}

}  // namespace Frame
