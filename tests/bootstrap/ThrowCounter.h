#pragma once

#include <cstdint>

// Every C++ exception thrown by this test program, counted: the program defines the runtime's
// throw entry point itself, counts, and hands over to the real one.
namespace ThrowCounter {

std::int64_t Count();

}  // namespace ThrowCounter
