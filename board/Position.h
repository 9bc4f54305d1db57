#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Game::Mechanics {

// A board coordinate: x grows to the right from the left edge, y upwards from the bottom edge.
// A plain value; copies are independent.
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Position() = default;
    constexpr Position(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    constexpr Position Clone() const { return *this; }
    friend constexpr bool operator==(Position, Position) = default;
};

// The swipe direction.
enum class Directions : std::int32_t {
    Unknown = 0,
    Left = 1,    // towards x = 0
    Right = 2,   // towards x = size - 1
    Top = 3,     // towards y = size - 1
    Bottom = 4,  // towards y = 0
};

}  // namespace Game::Mechanics

template <>
struct std::hash<Game::Mechanics::Position> {
    std::size_t operator()(Game::Mechanics::Position position) const noexcept {
        const auto packed =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(position.x)) << 32) |
            static_cast<std::uint32_t>(position.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};
