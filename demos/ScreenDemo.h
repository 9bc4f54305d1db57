#pragma once

#include <string_view>

namespace Game {
class Root;
}

namespace Demos {

// The screens a game ends with, reached headlessly for a look or a screenshot, in the real
// game (a fresh data directory starts the first game by itself):
// - "leaderboard": the leaderboard over home, as home's crown opens it;
// - "reward": a score reward's window over the game once it can be played;
// - "continue": the continue offer over the game once it can be played;
// - "win": the game ended by the level with a score of 1,234, the win screen over home;
// - "win:leaderboard": that win screen's crown pressed, the leaderboard over it.
// A player without a score yet is put on the leaderboard with their best score, so that their
// row and its name field show. Returns the game's root, or null for another name.
Game::Root* BuildScreenDemo(std::string_view demo);

}  // namespace Demos
