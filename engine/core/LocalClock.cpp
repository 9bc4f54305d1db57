/*
 * Supplies the current local time, from a replaceable function if one is set and from the system
 * clock otherwise. That function sits in a single static slot without a lock, so it must not be
 * changed while another thread asks for the time.
 */
#include "engine/core/LocalClock.h"

#include <time.h>

#include <chrono>
#include <utility>

namespace Engine {
namespace {

LocalClock::Source& CurrentSource() {
    static LocalClock::Source source;
    return source;
}

}  // namespace

DateTime LocalClock::Now() {
    const auto& source = CurrentSource();
    return source ? source() : SystemNow();
}

void LocalClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}
void LocalClock::ResetSource() {
    CurrentSource() = nullptr;
}

DateTime LocalClock::SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = std::chrono::duration_cast<TimeSpan>(now.time_since_epoch());
    // floor rounds down where a cast would round towards zero. At 0.3 seconds before 1970 it gives
    // second -1 and a remainder of 0.7, never the negative remainder that FromCivil refuses.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return DateTime::MinValue();
    }
    const auto date = DateTime::FromCivil(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        // A leap second reads as the second before it.
        local.tm_sec > 59 ? 59 : local.tm_sec, (sinceEpoch - wholeSeconds).count());
    return date.value_or(DateTime::MinValue());
}

}  // namespace Engine
