#pragma once

#include <cstdint>

namespace Game::Mechanics {

// Cells on a side of the board; the solver, the grid and the level all serve this one size.
inline constexpr std::int32_t BoardSize = 4;
inline constexpr std::int32_t BoardCellCount = BoardSize * BoardSize;

}  // namespace Game::Mechanics
