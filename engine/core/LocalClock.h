#pragma once

#include <functional>

#include "engine/core/DateTime.h"

namespace Engine {

// "Now" on the device's local clock. Tests replace the source to move time at will.
class LocalClock {
public:
    using Source = std::function<DateTime()>;

    static DateTime Now();
    static void SetSource(Source source);
    // Back to the system clock in the local time zone.
    static void ResetSource();
    static DateTime SystemNow();
};

}  // namespace Engine
