#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Frame::Counts {

// The most a stored count or score may hold: far more than a lifetime of play can earn, and
// what a sum stops at, so that a count saved is never out of range when it is read back.
inline constexpr std::int64_t Max = 2147483647;

// count + added, held within 0 … Max whatever either is.
std::int64_t Add(std::int64_t count, std::int64_t added);

// A storage check for a stored count, score or level: a value outside low … high is damage
// (one line added) and false, so that the entry keeps its default.
bool Within(std::int64_t value, std::int64_t low, std::int64_t high,
            std::vector<std::string>& damage);

}  // namespace Frame::Counts
