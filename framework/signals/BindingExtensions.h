#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "framework/signals/BindingParameter.h"
#include "framework/signals/IParameter.h"

namespace Frame::Signals {

// Binds a handler of the value, or of the value and the BindingContexts, to a parameter:
//
//     mBindings.Add(Bind(score, [this](std::int64_t value) { ShowScore(value); }));
//
// The caller adds the result to its Bindings.
template <class P, class F>
requires std::derived_from<P, IParameter<typename P::ValueType>>
auto Bind(const std::shared_ptr<P>& parameter, F&& onChanged) {
    using T = typename P::ValueType;
    using Binding = BindingParameter<T>;
    std::shared_ptr<IParameter<T>> face = parameter;
    if constexpr (std::invocable<F&, const T&, BindingContexts>) {
        return std::make_shared<Binding>(
            std::move(face), typename Binding::OnChangedStatuses(std::forward<F>(onChanged)));
    } else {
        static_assert(std::invocable<F&, const T&>, "a handler takes the value (and the context)");
        return std::make_shared<Binding>(std::move(face),
                                         typename Binding::OnChanged(std::forward<F>(onChanged)));
    }
}

}  // namespace Frame::Signals
