#pragma once

#include <cstdint>

namespace Frame::Routing {

// How a window is shown or hidden.
enum class Displays : std::int32_t {
    // Plays the window's show or hide animator, if it has one.
    Animated = 0,
    // Skips the animators: every callback runs in one step.
    Instant = 1,
};

}  // namespace Frame::Routing
