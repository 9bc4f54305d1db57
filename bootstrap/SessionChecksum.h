#pragma once

#include <cstdint>

namespace Game {

class Root;

// A digest of what a player sees of the game: the board's relics, the score, the round, the
// best relic and record, whether the game is over. A replay compares it with the recording's.
// Before the start-up has built the level it digests the empty state; root may be null (a
// demo of its own scene).
std::uint64_t SessionChecksum(const Root* root);

}  // namespace Game
