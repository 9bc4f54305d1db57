#pragma once

#include <functional>

#include "framework/signals/Listeners.h"

namespace Frame::Signals {

template <class T = void>
class IParameter;

// The marker every parameter carries, so that parameters of any value type fit one list or
// container slot.
template <>
class IParameter<void> {
public:
    virtual ~IParameter() = default;
};

// The face of a shared value that consumers hold.
template <class T>
class IParameter : public IParameter<> {
public:
    using ValueType = T;
    using Listener = std::function<void(const T&)>;

    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual SubscriptionId SubscribeValueChanged(Listener listener) = 0;
    virtual void UnsubscribeValueChanged(SubscriptionId id) = 0;
};

}  // namespace Frame::Signals
