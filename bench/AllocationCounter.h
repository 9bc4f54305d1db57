#pragma once

// Counts every heap allocation of the program: AllocationCounter.cpp replaces the global
// operator new and delete, so the counter sees the game code, the engine and the standard
// library alike. Add that file to the benchmark program's sources.

#include <cstddef>

namespace Bench {

std::size_t Allocations();

}  // namespace Bench
