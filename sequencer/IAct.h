#pragma once

#include <memory>

namespace Frame {

// Work that lasts over frames: updated once per frame until it reports done. Once done it stays
// done and does nothing more.
class IAct {
public:
    virtual ~IAct() = default;

    virtual bool IsDone() const = 0;
    // Advances by one frame.
    virtual void OnUpdate() = 0;

    // While every coming update would only subtract the frame's delta from one float until it
    // drops below zero, that float; else null. The act manager then parks the act: it keeps
    // the count with the same arithmetic and updates the act again in the frame the count
    // would drop below zero, so a parked act ends on the very frame its own countdown would.
    virtual float* Countdown() { return nullptr; }
};

// An act that leaves a result when it is done.
template <class TResult>
class IActOf : public virtual IAct {
public:
    virtual TResult Result() const = 0;
};

// Steps run one after another.
class IActSet : public virtual IAct {
public:
    virtual void Add(std::shared_ptr<IAct> act) = 0;
};

// A set whose result is that of its typed step.
template <class TResult>
class IActSetOf : public virtual IActOf<TResult>, public virtual IActSet {};

// An act that starts Offset seconds after the flow set that holds it.
class IActFlow : public virtual IAct {
public:
    virtual float Offset() const = 0;
};

// Flows run side by side, each from its own offset.
class IActFlowSet : public virtual IActFlow {
public:
    virtual IActFlowSet& Add(std::shared_ptr<IActFlow> flowJob) = 0;
};

// The handle of a running act; disposing it stops the act after one more update.
class IActDisposable : public virtual IAct {
public:
    virtual void Dispose() = 0;
};

}  // namespace Frame
