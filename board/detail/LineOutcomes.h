#pragma once

// Private to board/: what a swipe makes of one line of the board, looked up by the line's
// pattern instead of worked out cell by cell on every call.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Game::Mechanics::Detail {

// Ranks count a line's cells from the wall the items slide towards.
inline constexpr std::uint8_t NoRank = 0xFF;

// The items of the line after the swipe, nearest the wall first: the k-th ends at rank k.
// Each is the item from rank Kept; after a merge, the item from rank Merged went into it.
struct LineOutcome {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 4> kept{NoRank, NoRank, NoRank, NoRank};
    std::array<std::uint8_t, 4> merged{NoRank, NoRank, NoRank, NoRank};

    friend bool operator==(const LineOutcome&, const LineOutcome&) = default;
};

// Which cells hold an item (bits 0-3) and which pairs of cells hold the same level (bits 4-9):
// all that decides a line's outcome, since merges compare levels only.
inline constexpr std::size_t LineKeyCount = 1u << 10;

constexpr std::uint32_t LineKey(std::int32_t rank0, std::int32_t rank1, std::int32_t rank2,
                                std::int32_t rank3, std::int32_t emptyCell) {
    auto bit = [](bool value, int at) { return static_cast<std::uint32_t>(value) << at; };
    return bit(rank0 != emptyCell, 0) | bit(rank1 != emptyCell, 1) | bit(rank2 != emptyCell, 2) |
           bit(rank3 != emptyCell, 3) | bit(rank0 == rank1, 4) | bit(rank1 == rank2, 5) |
           bit(rank2 == rank3, 6) | bit(rank0 == rank2, 7) | bit(rank1 == rank3, 8) |
           bit(rank0 == rank3, 9);
}

using LineOutcomes = std::array<LineOutcome, LineKeyCount>;

}  // namespace Game::Mechanics::Detail
