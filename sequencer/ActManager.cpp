#include "sequencer/ActManager.h"

#include <cassert>

#include "sequencer/Act.h"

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

void ActManager::Add(std::shared_ptr<IAct> act) {
    assert(act != nullptr);
    mActs.push_back(std::move(act));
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

    for (; read < mActs.size(); ++read) {
        // Run may grow the list during the update; the act itself stays put.
        IAct* act = mActs[read].get();
        act->OnUpdate();
        if (act->IsDone()) {
            mActs[read].reset();
        } else {
            if (read != write) {
                mActs[write] = std::move(mActs[read]);
            }
            ++write;
        }
    }
}

}  // namespace Frame
