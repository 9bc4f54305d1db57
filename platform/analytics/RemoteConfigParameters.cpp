/*
 * Converts boxed values to the type a remote key expects and finds keys in the table. Set looks
 * the name up and calls the setter stored by Add, which runs the matching ConvertTo and reaches
 * the game only if that gives a value. A conversion that fails gives nullopt, never a clipped
 * integer or the leading part of a text. The table itself is changed by Add alone, so the defaults
 * outlast any number of fetched values.
 */
#include "platform/analytics/RemoteConfigParameters.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace Platform::Analytics {
namespace {

// The four-iterator std::equal also compares lengths, so "tru" does not match "true".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The whole text as one number, nothing before or after it.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    N number{};
    if constexpr (std::is_floating_point_v<N>) {
        // Floating-point from_chars is missing from the browser build's standard library.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
            // strtod skips leading whitespace, so " 1.5" has to be refused before the call;
            // from_chars in the other branch refuses it by itself.
            return std::nullopt;
        }
        // strtod needs a terminating zero, which a string_view does not promise.
        const std::string copy(text);
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old error
        // would otherwise reject a good number.
        errno = 0;
        number = static_cast<N>(std::strtod(copy.c_str(), &end));
        // The end pointer shows how much was read: "1.5x" stops at the x and is refused.
        if (errno != 0 || end != copy.c_str() + copy.size()) {
            return std::nullopt;
        }
    } else {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // "12.5" stops at the point and "3000000000" overflows a 32-bit integer; both give
        // nullopt.
        if (error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    }
    return number;
}

// Compares before casting, so 3000000000 asked for as 32 bits gives nullopt instead of wrapping.
// For a 64-bit N the test cannot fail.
template <class N>
std::optional<N> NarrowInteger(std::int64_t value) {
    if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) {
        return std::nullopt;
    }
    return static_cast<N>(value);
}

template <class N>
std::optional<N> ConvertInteger(const BoxedValue& value) {
    if (const auto* v = std::get_if<std::int32_t>(&value)) {
        return NarrowInteger<N>(*v);
    }
    if (const auto* v = std::get_if<std::int64_t>(&value)) {
        return NarrowInteger<N>(*v);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return ParseNumber<N>(*text);
    }
    // A float or a bool ends here: even 2.0f is not taken as the integer 2.
    return std::nullopt;
}

}  // namespace

template <>
std::optional<bool> ConvertTo<bool>(const BoxedValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (EqualsIgnoringCase(*text, "true")) {
            return true;
        }
        if (EqualsIgnoringCase(*text, "false")) {
            return false;
        }
    }
    // Numbers are not flags: the integer 1 and the text "1" both end here.
    return std::nullopt;
}

template <>
std::optional<std::int32_t> ConvertTo<std::int32_t>(const BoxedValue& value) {
    return ConvertInteger<std::int32_t>(value);
}

template <>
std::optional<std::int64_t> ConvertTo<std::int64_t>(const BoxedValue& value) {
    return ConvertInteger<std::int64_t>(value);
}

template <>
std::optional<float> ConvertTo<float>(const BoxedValue& value) {
    if (const auto* v = std::get_if<float>(&value)) {
        return *v;
    }
    if (const auto* v = std::get_if<std::int32_t>(&value)) {
        // Large integers are rounded, not refused: 16777217 becomes 16777216, as a float has 24
        // significant bits.
        return static_cast<float>(*v);
    }
    if (const auto* v = std::get_if<std::int64_t>(&value)) {
        return static_cast<float>(*v);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return ParseNumber<float>(*text);
    }
    return std::nullopt;
}

template <>
std::optional<std::string> ConvertTo<std::string>(const BoxedValue& value) {
    return ToText(value);
}

// True means only that the name is known. A value that does not convert is logged by the setter,
// and the result is still true.
bool RemoteConfigParameters::Set(std::string_view name, const BoxedValue& value) const {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        return false;
    }
    parameter->Set(value);
    return true;
}

std::vector<std::string> RemoteConfigParameters::Parameters() const {
    std::vector<std::string> names;
    names.reserve(mSetters.size());
    for (const auto& [name, parameter] : mSetters) {
        names.push_back(name);
    }
    return names;
}

// Value is the default given to Add, which Set leaves alone. The map is sorted by name, while
// Parameters() keeps the order of adding.
std::map<std::string, BoxedValue> RemoteConfigParameters::DefaultValues() const {
    std::map<std::string, BoxedValue> defaults;
    for (const auto& [name, parameter] : mSetters) {
        defaults.emplace(name, parameter.Value);
    }
    return defaults;
}

// The pointer leads into the vector, so it must not be kept across an Add, which may move the
// entries.
const RemoteConfigParameters::Parameter* RemoteConfigParameters::Find(std::string_view name) const {
    const auto found = std::find_if(mSetters.begin(), mSetters.end(),
                                    [name](const auto& entry) { return entry.first == name; });
    return found == mSetters.end() ? nullptr : &found->second;
}

}  // namespace Platform::Analytics
