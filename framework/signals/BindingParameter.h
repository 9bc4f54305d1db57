#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/IDisposable.h"
#include "framework/signals/IParameter.h"

namespace Frame::Signals {

// Why a binding calls its handler.
enum class BindingContexts : std::int32_t {
    // The one call made when the binding is created, with the value of that moment.
    Initialization = 0,
    // A later change of the parameter.
    Execution = 1,
};

// One handler bound to one parameter: called at once with the current value, then on every
// change until disposed. Destroying the binding disposes it.
template <class T>
class BindingParameter final : public IDisposable {
public:
    using OnChanged = std::function<void(const T&)>;
    using OnChangedStatuses = std::function<void(const T&, BindingContexts)>;

    BindingParameter(std::shared_ptr<IParameter<T>> parameter, OnChanged onChanged)
        : mParameter(std::move(parameter)), mHandlers(std::make_shared<Handlers>()) {
        mHandlers->onChanged = std::move(onChanged);
        mHandlers->onChanged(mParameter->Value());
        Subscribe();
    }

    BindingParameter(std::shared_ptr<IParameter<T>> parameter, OnChangedStatuses onChanged)
        : mParameter(std::move(parameter)), mHandlers(std::make_shared<Handlers>()) {
        mHandlers->onChangedStatuses = std::move(onChanged);
        mHandlers->onChangedStatuses(mParameter->Value(), BindingContexts::Initialization);
        Subscribe();
    }

    BindingParameter(const BindingParameter&) = delete;
    BindingParameter& operator=(const BindingParameter&) = delete;
    ~BindingParameter() override { Dispose(); }

    // Unsubscribes; a second call finds nothing to remove.
    void Dispose() override { mParameter->UnsubscribeValueChanged(mSubscription); }

private:
    struct Handlers {
        OnChanged onChanged;
        OnChangedStatuses onChangedStatuses;

        void OnValueChanged(const T& value) const {
            if (onChanged) {
                onChanged(value);
            }
            if (onChangedStatuses) {
                onChangedStatuses(value, BindingContexts::Execution);
            }
        }
    };

    // After the initial call, so a change the handler makes then is not reported back to it.
    // The parameter's list holds the handlers weakly: a binding that is gone is never called.
    void Subscribe() {
        mSubscription = mParameter->SubscribeValueChanged(
            [weak = std::weak_ptr<const Handlers>(mHandlers)](const T& value) {
                if (const auto handlers = weak.lock()) {
                    handlers->OnValueChanged(value);
                }
            });
    }

    std::shared_ptr<IParameter<T>> mParameter;
    std::shared_ptr<Handlers> mHandlers;
    SubscriptionId mSubscription = 0;
};

}  // namespace Frame::Signals
