#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/Container.h"
#include "framework/Storage.h"
#include "framework/signals/Parameter.h"

namespace Frame {

// A storage entry whose callbacks look their object up in the container each time they run,
// not once when the entry is made: whatever is registered under key by then is what is saved
// and loaded, also after a re-registration. onLoad(Object&, const T&) and onSave(Object&) -> T.
// With isSaved(const Object&, const ValueType&) -> bool, an unchanged value is told without
// copying it out; `check` as Storagable's. The container outlives the storage it made.
template <class T, class Object, class OnLoad, class OnSave, class IsSaved = std::nullptr_t>
std::shared_ptr<Storage::Storagable<T>> ResolvedEntry(
    Container& container, std::string name, std::string key, OnLoad onLoad, OnSave onSave,
    IsSaved isSaved = nullptr, typename Storage::Storagable<T>::Check check = {}) {
    auto find = [&container, key = std::move(key)] {
        auto object = container.Resolve<Object>(key);
        assert(object && "a stored value's object is registered");
        return object;
    };
    typename Storage::Storagable<T>::IsSaved saved;
    if constexpr (!std::is_null_pointer_v<IsSaved>) {
        saved = [find, isSaved = std::move(isSaved)](
                    const typename Storage::Storagable<T>::ValueType& value) {
            const auto object = find();
            return object && isSaved(*object, value);
        };
    }
    return std::make_shared<Storage::Storagable<T>>(
        std::move(name),
        [find, onLoad = std::move(onLoad)](const T& value) {
            if (const auto object = find()) {
                onLoad(*object, value);
            }
        },
        [find, onSave = std::move(onSave)] { return onSave(*find()); }, std::move(saved),
        std::move(check));
}

// The entry that copies the parameter registered under name out on save and back in on load.
template <class T>
std::shared_ptr<Storage::Storagable<T>> ParameterEntry(
    Container& container, std::string name, typename Storage::Storagable<T>::Check check = {}) {
    std::string key = name;
    return ResolvedEntry<T, Signals::Parameter<T>>(
        container, std::move(name), std::move(key),
        [](Signals::Parameter<T>& parameter, const T& value) { parameter.SetValue(value); },
        [](Signals::Parameter<T>& parameter) { return parameter.Value(); }, nullptr,
        std::move(check));
}

}  // namespace Frame
