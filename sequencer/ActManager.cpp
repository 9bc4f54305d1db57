#include "sequencer/ActManager.h"

#include <cassert>

#include "engine/core/Time.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

ActManager::~ActManager() {
    if (Act::mInstance == this) {
        Act::mInstance = nullptr;
    }
}

void ActManager::OnDestroy() {
    assert(!mInPass && "the scene was torn down from inside an act");
    // The next Run makes a new manager in whatever scene comes next.
    if (Act::mInstance == this) {
        Act::mInstance = nullptr;
    }
}

void ActManager::Add(std::shared_ptr<Act::ActDisposable> act) {
    assert(act != nullptr);
    mActs.push_back({std::move(act)});
}

void ActManager::Update() {
    Pass();
}

void ActManager::Pass() {
    assert(!mInPass && "the act manager's pass is not re-entrant");
    mInPass = true;
    // Walks by index and compacts in place: done acts leave, the rest keep their order, and
    // acts appended by Run during the walk are reached before it ends. If an act throws, the
    // guard still closes the gap so the list stays whole.
    std::size_t read = 0;
    std::size_t write = 0;
    struct Compact {
        ActManager& manager;
        std::size_t& read;
        std::size_t& write;
        ~Compact() {
            auto& acts = manager.mActs;
            for (; read < acts.size(); ++read, ++write) {
                if (read != write) {
                    acts[write] = std::move(acts[read]);
                }
            }
            acts.resize(write);
            manager.mInPass = false;
        }
    } compact{*this, read, write};

    const float delta = Engine::Time::DeltaTime();
    const std::uint64_t disposalsAtStart = Act::mDisposals;
    for (; read < mActs.size(); ++read) {
        if (Running& parked = mActs[read]; parked.countdown != nullptr) {
            // The same subtraction and test as the act's own, so it is due on the same frame.
            const float left = parked.left - delta;
            const bool mayBeDisposed = Act::mDisposals != mDisposalsSeen;
            if (!(left < 0.0f) && !(mayBeDisposed && parked.act->IsDisposed())) {
                parked.left = left;
                Keep(read, write);
                continue;
            }
            // Due: the act counts this frame itself.
            *parked.countdown = parked.left;
            parked.countdown = nullptr;
        }
        // Run may grow the list during the update; the act itself stays put.
        Act::ActDisposable* act = mActs[read].act.get();
        act->OnUpdate();
        if (act->IsDone()) {
            mActs[read].act.reset();
            continue;
        }
        if (float* countdown = act->Countdown()) {
            mActs[read].countdown = countdown;
            mActs[read].left = *countdown;
        }
        Keep(read, write);
    }
    mDisposalsSeen = disposalsAtStart;
}

}  // namespace Frame
