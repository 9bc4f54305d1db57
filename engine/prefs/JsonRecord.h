#pragma once

// The JSON form of plain records: compact, members in the order the record declares them,
// 64-bit integers as plain numbers. Reading overwrites an existing record: members the text
// lacks keep their values, members the record lacks are ignored.
//
// A record lists its members once:
//
//     struct Entry {
//         std::string Name;
//         std::int64_t Value = 0;
//         static constexpr auto JsonMembers() {
//             return std::make_tuple(Engine::Json::Member("Name", &Entry::Name),
//                                    Engine::Json::Member("Value", &Entry::Value));
//         }
//     };
//
// Member types: bool, integers, enumerations (as their integer), float, double, std::string,
// std::vector of any of them, std::optional of any of them (none is null) and records.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/prefs/Json.h"

namespace Engine::Json {

template <class Record, class Value>
struct MemberInfo {
    std::string_view name;
    Value Record::*pointer;
};

template <class Record, class Value>
constexpr MemberInfo<Record, Value> Member(std::string_view name, Value Record::*pointer) {
    return {name, pointer};
}

template <class T>
concept Record = requires {
    T::JsonMembers();
};

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
nlohmann::ordered_json ToValue(const T& value);

template <class T>
nlohmann::ordered_json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    } else if constexpr (std::is_enum_v<T>) {
        return ToValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            array.push_back(ToValue(element));
        }
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (Record<T>) {
        auto object = nlohmann::ordered_json::object();
        std::apply(
            [&](const auto&... member) {
                ((object[std::string(member.name)] = ToValue(value.*member.pointer)), ...);
            },
            T::JsonMembers());
        return object;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this member type");
    }
}

// Reads `json` into `out`; on a mismatch returns false and leaves a message in `error`, whose
// front names the member path ("Value.Records[2].Score"). With `salvaged`, a member of a record
// that does not match keeps its value and an element of a list is left out, each message added
// there, and only a mismatch of the value as a whole is false.
template <class T>
bool Read(const nlohmann::json& json, T& out, std::string& path, std::string& error,
          std::vector<std::string>* salvaged = nullptr);

inline bool Fail(const std::string& path, std::string_view expected, std::string& error) {
    error =
        (path.empty() ? std::string("the document") : path) + ": expected " + std::string(expected);
    return false;
}

template <class T>
bool Read(const nlohmann::json& json, T& out, std::string& path, std::string& error,
          std::vector<std::string>* salvaged) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Fail(path, "true or false", error);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(value);
                return true;
            }
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (value >= std::numeric_limits<T>::min() &&
                    value <= std::numeric_limits<T>::max()) {
                    out = static_cast<T>(value);
                    return true;
                }
            }
        }
        return Fail(path,
                    "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                        std::to_string(std::numeric_limits<T>::max()),
                    error);
    } else if constexpr (std::is_enum_v<T>) {
        // Any value of the underlying type is taken; callers check the members they rely on.
        std::underlying_type_t<T> raw{};
        if (!Read(json, raw, path, error, salvaged)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return Fail(path, "a number", error);
        }
        out = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Fail(path, "a string", error);
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return Fail(path, "an array", error);
        }
        T elements;
        elements.reserve(json.size());
        const auto length = path.size();
        for (std::size_t i = 0; i < json.size(); ++i) {
            path += "[" + std::to_string(i) + "]";
            typename T::value_type element{};
            if (Read(json[i], element, path, error, salvaged)) {
                elements.push_back(std::move(element));
            } else if (salvaged != nullptr) {
                salvaged->push_back(error + "; left out");
            } else {
                return false;
            }
            path.resize(length);
        }
        out = std::move(elements);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        if (!out) {
            out.emplace();
        }
        return Read(json, *out, path, error, salvaged);
    } else if constexpr (Record<T>) {
        if (!json.is_object()) {
            return Fail(path, "an object", error);
        }
        const auto length = path.size();
        return std::apply(
            [&](const auto&... member) {
                const auto readMember = [&](const auto& info) {
                    const auto found = json.find(info.name);
                    if (found == json.end()) {
                        return true;
                    }
                    path += (length == 0 ? "" : ".") + std::string(info.name);
                    if (!Read(*found, out.*info.pointer, path, error, salvaged)) {
                        if (salvaged == nullptr) {
                            return false;
                        }
                        salvaged->push_back(error + "; kept its default");
                    }
                    path.resize(length);
                    return true;
                };
                return (readMember(member) && ...);
            },
            T::JsonMembers());
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this member type");
    }
}

}  // namespace Detail

// Overwrites `value` from `json` as far as it can be read: a member of a record that does not
// match keeps its value, an element of a list that does not is left out, and each such place is
// one line in `salvaged`, named by its path from `path` ("Value.Records[2].Score"). False, with
// `value` unchanged, only when the value as a whole is not of its type (the line in `salvaged`).
template <class T>
bool Salvage(const nlohmann::json& json, T& value, std::string path,
             std::vector<std::string>& salvaged) {
    T copy = value;
    std::string error;
    if (!Detail::Read(json, copy, path, error, &salvaged)) {
        salvaged.push_back(std::move(error));
        return false;
    }
    value = std::move(copy);
    return true;
}

template <Record T>
std::string ToJson(const T& record) {
    return Dump(Detail::ToValue(record));
}

// Overwrites `record` from `text`, all or nothing: on an error the record is left as it was and
// the error names the problem in one line.
template <Record T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    auto parsed = Parse(text);
    if (auto* failure = std::get_if<ParseError>(&parsed)) {
        if (error != nullptr) {
            *error = failure->message;
        }
        return false;
    }
    T copy = record;
    std::string path;
    std::string message;
    if (!Detail::Read(std::get<nlohmann::json>(parsed), copy, path, message)) {
        if (error != nullptr) {
            *error = message;
        }
        return false;
    }
    record = std::move(copy);
    return true;
}

}  // namespace Engine::Json
