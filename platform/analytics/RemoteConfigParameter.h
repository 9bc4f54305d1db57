#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform::Analytics {

// A value of an event parameter or a remote key: a boxed integer, float, bool or text.
using BoxedValue = std::variant<std::int32_t, std::int64_t, float, bool, std::string>;

// The value's text form, independent of any locale: decimal integers, the shortest float that
// reads back the same, "true" / "false", text as it is.
std::string ToText(const BoxedValue& value);

// One name/value pair.
struct RemoteConfigParameter {
    RemoteConfigParameter(std::string name, BoxedValue value)
        : Name(std::move(name)), Value(std::move(value)) {}

    std::string Name;
    BoxedValue Value;
};

}  // namespace Platform::Analytics
