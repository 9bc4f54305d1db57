#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "framework/IDisposable.h"
#include "framework/signals/IParameter.h"

namespace Frame::Signals {

// A reaction over several parameters (the game uses two and five). The action runs once at
// construction and once per change of any of them, always with every parameter's current
// value, so it never sees a mix of old and new. Destroying the processor disposes it.
template <class... Ts>
class ParameterProcessor : public IDisposable {
public:
    using Action = std::function<void(const Ts&...)>;

    ParameterProcessor(std::shared_ptr<IParameter<Ts>>... parameters, Action action)
        : mCore(std::make_shared<Core>(Core{{std::move(parameters)...}, std::move(action)})) {
        mCore->Call();
        SubscribeAll(std::index_sequence_for<Ts...>{});
    }

    ParameterProcessor(const ParameterProcessor&) = delete;
    ParameterProcessor& operator=(const ParameterProcessor&) = delete;
    ~ParameterProcessor() override { ParameterProcessor::Dispose(true); }

    void Dispose() override { Dispose(true); }

    template <std::size_t I>
    auto Value() const {
        return std::get<I>(mCore->parameters)->Value();
    }
    auto Value1() const { return Value<0>(); }
    auto Value2() const { return Value<1>(); }
    auto Value3() const requires(sizeof...(Ts) >= 3) { return Value<2>(); }
    auto Value4() const requires(sizeof...(Ts) >= 4) { return Value<3>(); }
    auto Value5() const requires(sizeof...(Ts) >= 5) { return Value<4>(); }

protected:
    virtual void Dispose(bool disposing) {
        static_cast<void>(disposing);
        if (mDisposedValue) {
            return;
        }
        UnsubscribeAll(std::index_sequence_for<Ts...>{});
        mDisposedValue = true;
    }

private:
    struct Core {
        std::tuple<std::shared_ptr<IParameter<Ts>>...> parameters;
        Action action;

        // Each handler ignores the value it is passed and reads every parameter again.
        void Call() const {
            std::apply([this](const auto&... parameter) { action(parameter->Value()...); },
                       parameters);
        }
    };

    template <std::size_t... I>
    void SubscribeAll(std::index_sequence<I...>) {
        // In order p1, p2, ...; the lists hold the core weakly, so a processor that is gone is
        // never called.
        ((mSubscriptions[I] =
              std::get<I>(mCore->parameters)
                  ->SubscribeValueChanged([weak = std::weak_ptr<const Core>(mCore)](const auto&) {
                      if (const auto core = weak.lock()) {
                          core->Call();
                      }
                  })),
         ...);
    }

    template <std::size_t... I>
    void UnsubscribeAll(std::index_sequence<I...>) {
        (std::get<I>(mCore->parameters)->UnsubscribeValueChanged(mSubscriptions[I]), ...);
    }

    std::shared_ptr<Core> mCore;
    std::array<SubscriptionId, sizeof...(Ts)> mSubscriptions{};
    bool mDisposedValue = false;
};

}  // namespace Frame::Signals
