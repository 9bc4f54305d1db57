#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/TypeName.h"
#include "platform/analytics/RemoteConfigParameter.h"

namespace Platform::Analytics {

// A boxed value as T: bool from a bool or the words true / false in any letter case; integers
// and floats from a number that fits or text that is one whole number; text from anything.
// None when the value does not convert.
template <class T>
std::optional<T> ConvertTo(const BoxedValue& value);
template <>
std::optional<bool> ConvertTo<bool>(const BoxedValue& value);
template <>
std::optional<std::int32_t> ConvertTo<std::int32_t>(const BoxedValue& value);
template <>
std::optional<std::int64_t> ConvertTo<std::int64_t>(const BoxedValue& value);
template <>
std::optional<float> ConvertTo<float>(const BoxedValue& value);
template <>
std::optional<std::string> ConvertTo<std::string>(const BoxedValue& value);

// The table of remote keys: each key has a default and a setter that hands a fetched value,
// converted to the key's type, to the game.
class RemoteConfigParameters {
public:
    static constexpr Frame::TypeName<RemoteConfigParameters> ShortName{"RemoteConfigParameters"};

    class Parameter {
    public:
        using SetterCallback = std::function<void(const BoxedValue&)>;

        Parameter(SetterCallback setter, BoxedValue value)
            : Setter(std::move(setter)), Value(std::move(value)) {}
        void Set(const BoxedValue& value) const {
            if (Setter) {
                Setter(value);
            }
        }

        SetterCallback Setter;
        BoxedValue Value;
    };

    // Applies the default at once; later values that convert to T, and that `accepts` takes
    // when it is given, reach parameterSetter; the others are logged and change nothing. A name
    // is added once.
    template <class T>
    void Add(std::string name, std::function<void(const T&)> parameterSetter, T defaultValue,
             std::function<bool(const T&)> accepts = {}) {
        assert(!Find(name) && "a remote key is added once");
        assert((!accepts || accepts(defaultValue)) && "the default is a value the key accepts");
        parameterSetter(defaultValue);
        auto setter = [name, parameterSetter, accepts](const BoxedValue& value) {
            const auto converted = ConvertTo<T>(value);
            if (!converted) {
                Engine::Log::Warning("[RemoteConfigParameters.Set] " + name + ": \"" +
                                     ToText(value) + "\" does not convert; the value stays");
            } else if (accepts && !accepts(*converted)) {
                Engine::Log::Warning("[RemoteConfigParameters.Set] " + name + ": \"" +
                                     ToText(value) + "\" is out of range; the value stays");
            } else {
                parameterSetter(*converted);
            }
        };
        mSetters.emplace_back(std::move(name),
                              Parameter(std::move(setter), BoxedValue(defaultValue)));
    }

    // False, and nothing changes, for a name that was never added.
    bool Set(std::string_view name, const BoxedValue& value) const;
    std::vector<std::string> Parameters() const;
    std::map<std::string, BoxedValue> DefaultValues() const;

private:
    const Parameter* Find(std::string_view name) const;

    // Few keys, enumerated in the order added.
    std::vector<std::pair<std::string, Parameter>> mSetters;
};

}  // namespace Platform::Analytics
