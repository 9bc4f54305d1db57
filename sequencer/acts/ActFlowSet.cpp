#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

void Act::ActFlowSet::OnUpdate() {
    if (mIsDone) {
        return;
    }
    mTime += Engine::Time::DeltaTime();
    if (!mIsSorted) {
        // Stable, so flows with equal offsets run in the order they were added.
        std::stable_sort(
            mFlowSet.begin(), mFlowSet.end(),
            [](const std::shared_ptr<IActFlow>& a, const std::shared_ptr<IActFlow>& b) {
                return a->Offset() < b->Offset();
            });
        mIsSorted = true;
    }
    std::size_t done = 0;
    // By index: a flow may add flows to this set while it runs.
    for (std::size_t i = 0; i < mFlowSet.size(); ++i) {
        IActFlow* flow = mFlowSet[i].get();
        if (flow->IsDone()) {
            ++done;
        } else if (flow->Offset() <= mTime) {
            flow->OnUpdate();
        }
    }
    assert(done >= mDoneCount && "a done flow stays done");
    mDoneCount = done;
    // A flow that finished just now is counted next time, so the set ends one update later.
    mIsDone = done == mFlowSet.size();
    if (mIsDone) {
        mFlowSet = {};
    }
}

IActFlowSet& Act::ActFlowSet::Add(std::shared_ptr<IActFlow> flowJob) {
    assert(flowJob != nullptr && "a flow cannot be null");
    if (flowJob != nullptr) {
        mFlowSet.push_back(std::move(flowJob));
        mIsSorted = false;
    }
    return *this;
}

}  // namespace Frame
