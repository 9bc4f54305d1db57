#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/prefs/JsonRecord.h"

namespace Frame {

// A point in time in a form the JSON serialiser keeps: 100-nanosecond ticks since
// 0001-01-01 00:00:00 (proleptic Gregorian) of the clock the date came from, in the game the
// device's local clock. Converts both ways without a cast.
struct JsonDateTime {
    std::int64_t value = 0;

    JsonDateTime() = default;
    JsonDateTime(Engine::DateTime date);  // NOLINT: converts implicitly, like the date itself
    operator Engine::DateTime() const;    // NOLINT

    // Now on the local clock.
    static JsonDateTime Now();

    bool operator==(const JsonDateTime&) const = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Engine::Json::Member("value", &JsonDateTime::value));
    }
};

}  // namespace Frame
