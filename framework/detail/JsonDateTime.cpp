#include "framework/detail/JsonDateTime.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"

namespace Frame {

JsonDateTime::JsonDateTime(Engine::DateTime date) : value(date.Ticks()) {
    Engine::Log::Debug("Converted to JDT");
}

JsonDateTime::operator Engine::DateTime() const {
    Engine::Log::Debug("Converted to time");
    // A count from a damaged file may lie outside the calendar; it lands on its nearer end.
    return Engine::DateTime::FromTicks(value);
}

JsonDateTime JsonDateTime::Now() {
    return Engine::LocalClock::Now();
}

}  // namespace Frame
