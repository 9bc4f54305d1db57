/*
 * Saturating addition and a range check for stored counts.
 */
#include "framework/Counts.h"

#include <algorithm>

namespace Frame::Counts {

std::int64_t Add(std::int64_t count, std::int64_t added) {
    // A negative count is treated as 0 before adding, so Add(-5, 3) gives 3.
    const std::int64_t held = std::clamp<std::int64_t>(count, 0, Max);
    // Both within ±2^63 / 2 after the clamps: the sum itself cannot overflow.
    return std::clamp<std::int64_t>(held + std::clamp<std::int64_t>(added, -Max, Max), 0, Max);
}

// Both bounds are inclusive, and lines already in damage are kept because the new one is appended.
bool Within(std::int64_t value, std::int64_t low, std::int64_t high,
            std::vector<std::string>& damage) {
    if (value >= low && value <= high) {
        return true;
    }
    damage.push_back("Value " + std::to_string(value) + " is outside " + std::to_string(low) +
                     " to " + std::to_string(high));
    return false;
}

}  // namespace Frame::Counts
