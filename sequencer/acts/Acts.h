#pragma once

// Private to the sequencer: the implementations behind Act's factory operations. Only the
// sequencer's own .cpp files include this.

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

#include "sequencer/Act.h"

namespace Frame {

// Steps one after another; each takes at least one frame, and the sequence reports done one
// frame after its last step finished.
class Act::ActSequence final : public IActSet {
public:
    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override;
    float* Countdown() override;
    void Add(std::shared_ptr<IAct> act) override;

private:
    void PopHead();

    // A first-in-first-out queue: mSequence[mHead] is the head, the slots before it are spent.
    std::vector<std::shared_ptr<IAct>> mSequence;
    std::size_t mHead = 0;
    bool mIsDone = false;
};

// Flows side by side, each updated once the set's own clock reaches its offset.
class Act::ActFlowSet final : public IActFlowSet {
public:
    explicit ActFlowSet(float offset) : mOffset(offset) {}

    bool IsDone() const override { return mIsDone; }
    float Offset() const override { return mOffset; }
    void OnUpdate() override;
    IActFlowSet& Add(std::shared_ptr<IActFlow> flowJob) override;

private:
    // A flow with what the set knows of it: its offset never changes, and it becomes done only
    // in the updates the set gives it, so neither is asked again each frame.
    struct Flow {
        std::shared_ptr<IActFlow> act;
        float offset;
        bool done;
    };

    std::vector<Flow> mFlowSet;
    float mTime = 0.0f;
    float mOffset;
    bool mIsSorted = true;
    bool mIsDone = false;
    // Done flows seen by the last update; a done flow stays done, so this never shrinks.
    std::size_t mDoneCount = 0;
};

// Done in the update in which the time left, less each frame's delta, drops below zero.
class Act::ActDelay final : public IAct {
public:
    explicit ActDelay(float time) : mRemaining(time) {}

    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override;
    float* Countdown() override { return mIsDone ? nullptr : &mRemaining; }

private:
    float mRemaining;
    bool mIsDone = false;
};

// A step that runs its callable in place, for the sequencer's own steps: no std::function
// between the act and the work.
template <class TFunc>
class Act::ActStep final : public IAct {
public:
    explicit ActStep(TFunc func) : mFunc(std::move(func)) {}

    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override {
        if (!mIsDone) {
            mIsDone = mFunc();
        }
    }

private:
    TFunc mFunc;
    bool mIsDone = false;
};

template <class TFunc>
class Act::ActFlowStep final : public IActFlow {
public:
    ActFlowStep(TFunc func, float offset) : mFunc(std::move(func)), mOffset(offset) {}

    bool IsDone() const override { return mIsDone; }
    float Offset() const override { return mOffset; }
    void OnUpdate() override {
        if (!mIsDone) {
            mIsDone = mFunc();
        }
    }

private:
    TFunc mFunc;
    float mOffset;
    bool mIsDone = false;
};

class Act::ActionHandler final : public IAct {
public:
    explicit ActionHandler(ActionCallback action) : mAction(std::move(action)) {}

    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override;

private:
    ActionCallback mAction;
    bool mIsDone = false;
};

// Handed out as a shared result so that whoever calls Done() later never outlives it.
class Act::TransactionHandler final : public IAct,
                                      public ITransactionResult,
                                      public std::enable_shared_from_this<TransactionHandler> {
public:
    explicit TransactionHandler(TransactionCallback onRun);

    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override;
    void Done() override { mIsDone = true; }

private:
    TransactionCallback mOnRun;
    bool mStarted = false;
    bool mIsDone = false;
};

// One process-wide slot holds the active single set. The slot only watches it (weakly), so a
// handler that is dropped before it finishes — disposed, or its scene torn down — frees the slot.
class Act::SingleHandler final : public IActSet {
public:
    explicit SingleHandler(std::shared_ptr<IActSet> set);

    bool IsDone() const override { return mIsDone; }
    void OnUpdate() override;
    float* Countdown() override { return mIsDone || mSet == nullptr ? nullptr : mSet->Countdown(); }
    void Add(std::shared_ptr<IAct> act) override;

private:
    static std::weak_ptr<IActSet>& Slot();

    // Null when the handler was refused or has finished. Only this handler owns the pointer
    // that the slot watches.
    std::shared_ptr<IActSet> mSet;
    bool mIsDone = false;
};

class Act::ActDisposable final : public IActDisposable {
public:
    explicit ActDisposable(std::shared_ptr<IAct> act);

    bool IsDone() const override { return mIsDisposed || mAct->IsDone(); }
    // Forwards even when disposed: the act gets one more update before the manager drops it.
    void OnUpdate() override {
#ifndef NDEBUG
        const bool wasDone = mAct->IsDone();
#endif
        mAct->OnUpdate();
        assert((!wasDone || mAct->IsDone()) && "a done act stays done");
    }
    // A disposed act is due at once, for its last update.
    float* Countdown() override {
        return mIsDisposed ? nullptr : mAct->Countdown();
    }
    void Dispose() override {
        mIsDisposed = true;
        ++mDisposals;
    }
    bool IsDisposed() const {
        return mIsDisposed;
    }

private:
    std::shared_ptr<IAct> mAct;
    bool mIsDisposed = false;
};

}  // namespace Frame
