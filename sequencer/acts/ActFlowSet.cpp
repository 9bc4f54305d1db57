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
        std::stable_sort(mFlowSet.begin(), mFlowSet.end(),
                         [](const Flow& a, const Flow& b) { return a.offset < b.offset; });
        mIsSorted = true;
    }
    std::size_t done = 0;
    // By index: a flow may add flows to this set while it runs.
    for (std::size_t i = 0; i < mFlowSet.size(); ++i) {
        assert(mFlowSet[i].done == mFlowSet[i].act->IsDone() &&
               "a flow is updated by its flow set only");
        if (mFlowSet[i].done) {
            ++done;
        } else if (mFlowSet[i].offset <= mTime) {
            // The update may add to the set and so move its storage: hold the flow.
            IActFlow* flow = mFlowSet[i].act.get();
            flow->OnUpdate();
            mFlowSet[i].done = flow->IsDone();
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
        const float offset = flowJob->Offset();
        const bool done = flowJob->IsDone();
        mFlowSet.push_back({std::move(flowJob), offset, done});
        mIsSorted = false;
    }
    return *this;
}

}  // namespace Frame
