#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "sequencer/IAct.h"

namespace Engine {
class Animator;
namespace Tasks {
template <class T>
class Future;
}
}  // namespace Engine

namespace Frame {

class ActManager;

// The one entry point of the sequencer. It makes sequences and flow sets, appends steps to them
// and starts acts on the act manager. Every appending call returns the set it was given, so a
// set is built as a list of statements:
//
//     auto seq = Act::Sequence();
//     Act::Action(seq, [] { ... });
//     Act::Delay(seq, 1.0f);
//     auto handle = Act::Run(seq);
//
// Time is the engine's scaled frame delta. Main thread only.
class Act {
public:
    class ITransactionResult {
    public:
        virtual ~ITransactionResult() = default;
        // Ends the transaction step; safe to call late, or more than once.
        virtual void Done() = 0;
    };

    class IActSequenceAdapter {
    public:
        virtual ~IActSequenceAdapter() = default;
        virtual std::shared_ptr<IActSet> Root() const = 0;
    };

    enum class AnimateStates : std::int32_t { Start = 0, Progress = 1, Finish = 2 };
    using AnimateDelegate = std::function<void(AnimateStates state, float progress)>;

    using ActionCallback = std::function<void()>;
    // Returns true once the step is done.
    using UpdateCallback = std::function<bool()>;
    // May return null: the step is then done at once.
    using FactoryCallback = std::function<std::shared_ptr<IAct>()>;
    using TransactionCallback = std::function<void(std::shared_ptr<ITransactionResult> result)>;

    Act() = delete;

    // ---- sets ----------------------------------------------------------------------------
    static std::shared_ptr<IActSet> Sequence();
    static std::shared_ptr<IActFlowSet> Flow();
    static std::shared_ptr<IActSet> Insert(const std::shared_ptr<IActSet>& set,
                                           std::shared_ptr<IAct> act);
    // The same running sequence, seen through the type of its last typed step.
    template <class TResult>
    static std::shared_ptr<IActSetOf<TResult>> Insert(const std::shared_ptr<IActSet>& set,
                                                      std::shared_ptr<IActOf<TResult>> act);
    // Guards against running the same kind of interaction twice: while one single set is
    // active, another is done at once and its set is dropped.
    static std::shared_ptr<IActSet> Single(std::shared_ptr<IActSet> set);

    // ---- steps ---------------------------------------------------------------------------
    // The action may be empty; the step then simply finishes.
    static std::shared_ptr<IActSet> Action(const std::shared_ptr<IActSet>& set,
                                           ActionCallback action);
    static std::shared_ptr<IActFlowSet> Action(const std::shared_ptr<IActFlowSet>& set,
                                               float offset, ActionCallback action);
    static std::shared_ptr<IActFlowSet> ToFlow(const std::shared_ptr<IActFlowSet>& set,
                                               float offset, std::shared_ptr<IAct> act);
    // Starts act as an independent running act; the host set does not wait for it.
    static std::shared_ptr<IActSet> Invoke(const std::shared_ptr<IActSet>& set,
                                           std::shared_ptr<IAct> act);
    // Builds the step's act in its first update.
    static std::shared_ptr<IActSet> Factory(const std::shared_ptr<IActSet>& set,
                                            FactoryCallback onCreate);
    // Waits, possibly over many frames, until someone calls Done() on the result handed to
    // onRun in the step's first update.
    static std::shared_ptr<IActSet> Transaction(const std::shared_ptr<IActSet>& set,
                                                TransactionCallback onRun);
    static std::shared_ptr<IActSet> Update(const std::shared_ptr<IActSet>& set,
                                           UpdateCallback onUpdate);
    template <class TOutput>
    static std::shared_ptr<IActSetOf<TOutput>> Update(const std::shared_ptr<IActSet>& set,
                                                      UpdateCallback onUpdate,
                                                      std::function<TOutput()> onOutput);
    static std::shared_ptr<IActSet> Delay(const std::shared_ptr<IActSet>& set, float time);

    // ---- animation -----------------------------------------------------------------------
    // onAnimate sees Start, then Progress with a rising progress in [0, 1], then Finish, each
    // in its own frame. A time of zero or below reaches progress 1 in the first Progress.
    static std::shared_ptr<IActSet> Animate(const std::shared_ptr<IActSet>& set, float time,
                                            AnimateDelegate onAnimate);
    static std::shared_ptr<IActFlowSet> Animate(const std::shared_ptr<IActFlowSet>& set,
                                                float offset, float time,
                                                AnimateDelegate onAnimate);
    static std::shared_ptr<IActFlowSet> Animate(const std::shared_ptr<IActFlowSet>& set,
                                                float offset, Engine::Animator* animator,
                                                std::string state);
    // Plays the state on layer 0 and waits for its length.
    static std::shared_ptr<IAct> CreateAnimate(Engine::Animator* animator, std::string state);
    // The same as a flow; the wait is the length times the absolute speed multiplier.
    static std::shared_ptr<IActFlow> CreateAnimate(float offset, Engine::Animator* animator,
                                                   std::string state);

    // ---- single acts ---------------------------------------------------------------------
    static std::shared_ptr<IAct> CreateEmpty();
    template <class TOutput>
    static std::shared_ptr<IActOf<TOutput>> CreateEmpty();

    // ---- running -------------------------------------------------------------------------
    // Starts act on the act manager (made on first use); it gets its first update in the
    // manager's next pass, or later in the current one when started from inside it.
    static std::shared_ptr<IActDisposable> Run(std::shared_ptr<IAct> act);
    // Appends an action that completes the future with true, starts the set with Run and
    // returns the future (sequencer/ActAsync.cpp).
    static Engine::Tasks::Future<bool> Async(const std::shared_ptr<IActSet>& set);

private:
    friend class ActManager;

    class ActSequence;
    class ActFlowSet;
    class ActDelay;
    template <class TFunc>
    class ActStep;
    template <class TFunc>
    class ActFlowStep;
    template <class TOutput>
    class ActGenericOf;
    class ActionHandler;
    class TransactionHandler;
    class SingleHandler;
    template <class TResult>
    class ActSequenceAdapter;
    class ActDisposable;

    // The root of an adapter chain, or the set itself.
    static std::shared_ptr<IActSet> RootOf(const std::shared_ptr<IActSet>& set);

    // Owned by its scene object; cleared when the scene destroys it.
    static ActManager* mInstance;
    // Counts every Dispose, so that the manager looks at its parked acts' handles only after one.
    static std::uint64_t mDisposals;
};

// ============================================================================================
// Internal: the typed implementations. They are templates and so live here; nothing outside
// Act can name them.
// ============================================================================================

template <class TOutput>
class Act::ActGenericOf final : public IActOf<TOutput> {
public:
    ActGenericOf(UpdateCallback isDone, std::function<TOutput()> getOutput)
        : mIsDone(std::move(isDone)), mGetOutput(std::move(getOutput)) {
        assert(mIsDone && mGetOutput && "a typed step needs both callbacks");
    }

    bool IsDone() const override { return mDone; }
    TOutput Result() const override { return mResult; }

    void OnUpdate() override {
        if (mDone) {
            return;
        }
        mDone = mIsDone();
        if (mDone) {
            mResult = mGetOutput();
        }
    }

private:
    UpdateCallback mIsDone;
    std::function<TOutput()> mGetOutput;
    bool mDone = false;
    TOutput mResult{};
};

template <class TResult>
class Act::ActSequenceAdapter final : public IActSetOf<TResult>, public IActSequenceAdapter {
public:
    ActSequenceAdapter(std::shared_ptr<IActSet> set, std::shared_ptr<IActOf<TResult>> act)
        : mRoot(RootOf(set)), mSet(std::move(set)), mAct(std::move(act)) {
        mRoot->Add(mAct);
    }

    bool IsDone() const override { return mRoot->IsDone(); }
    void OnUpdate() override { mRoot->OnUpdate(); }
    float* Countdown() override { return mRoot->Countdown(); }
    void Add(std::shared_ptr<IAct> act) override { mRoot->Add(std::move(act)); }
    TResult Result() const override { return mAct->Result(); }
    std::shared_ptr<IActSet> Root() const override { return mRoot; }

private:
    std::shared_ptr<IActSet> mRoot;
    std::shared_ptr<IActSet> mSet;
    std::shared_ptr<IActOf<TResult>> mAct;
};

template <class TResult>
std::shared_ptr<IActSetOf<TResult>> Act::Insert(const std::shared_ptr<IActSet>& set,
                                                std::shared_ptr<IActOf<TResult>> act) {
    assert(set != nullptr && act != nullptr && "Insert needs a set and an act");
    return std::make_shared<ActSequenceAdapter<TResult>>(set, std::move(act));
}

template <class TOutput>
std::shared_ptr<IActSetOf<TOutput>> Act::Update(const std::shared_ptr<IActSet>& set,
                                                UpdateCallback onUpdate,
                                                std::function<TOutput()> onOutput) {
    return Insert<TOutput>(
        set, std::make_shared<ActGenericOf<TOutput>>(std::move(onUpdate), std::move(onOutput)));
}

template <class TOutput>
std::shared_ptr<IActOf<TOutput>> Act::CreateEmpty() {
    return std::make_shared<ActGenericOf<TOutput>>([] { return true; }, [] { return TOutput{}; });
}

}  // namespace Frame
