#pragma once

#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/signals/IParameter.h"
#include "framework/signals/Listeners.h"

namespace Frame::Signals {

namespace Detail {

// Reference values: shared or plain pointers. They are compared by the pointee's own equality
// when it has one, by identity otherwise.
template <class T>
struct Reference : std::false_type {};
template <class U>
struct Reference<std::shared_ptr<U>> : std::true_type {
    using Pointee = U;
};
template <class U>
struct Reference<U*> : std::true_type {
    using Pointee = U;
};

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (Reference<T>::value) {
        if (value == nullptr) {
            return {};
        }
        return ToText(*value);
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires(std::ostream & out) { out << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return {};
    }
}

}  // namespace Detail

// One shared value and the listeners told when it changes. Values and notifications belong to
// the main thread; only subscribing is safe from any thread.
template <class T>
class Parameter : public IParameter<T> {
public:
    Parameter() = default;
    explicit Parameter(T value) { Parameter::SetValue(std::move(value)); }
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;

    virtual std::string ToString() const { return Detail::ToText(mValue); }

    T Value() const override { return mValue; }
    void SetValue(T value) override { Assign(std::move(value)); }

    SubscriptionId SubscribeValueChanged(typename IParameter<T>::Listener listener) override {
        return mValueChanged.Subscribe(std::move(listener));
    }
    void UnsubscribeValueChanged(SubscriptionId id) override { mValueChanged.Unsubscribe(id); }

    // Tells every listener the current value, changed or not. A listener that sets the value
    // again starts a nested pass at once; the outer pass goes on with the value it began with.
    virtual void Notify() {
        const T value = mValue;
        mValueChanged.Invoke(value);
    }

private:
    void Assign(T value) {
        if constexpr (Detail::Reference<T>::value) {
            // A null value is always replaced and announced, also by another null.
            if (mValue != nullptr && SameReference(mValue, value)) {
                return;
            }
        } else {
            if (mValue == value) {
                return;
            }
        }
        mValue = std::move(value);
        Notify();
    }

    static bool SameReference(const T& current, const T& next) {
        using Pointee = typename Detail::Reference<T>::Pointee;
        if constexpr (std::equality_comparable<Pointee>) {
            return next != nullptr && *current == *next;
        } else {
            return current == next;
        }
    }

    T mValue{};
    Listeners<T> mValueChanged;
};

}  // namespace Frame::Signals
