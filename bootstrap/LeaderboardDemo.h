#pragma once

namespace Game {

class Root;

// The game with the leaderboard popup opened over the home screen as soon as the list is
// ready. A player without a score yet is put on the board with their best score (0 on a first
// start), so that their row and its name field show. Returns the game's root.
Root* BuildLeaderboardDemo();

}  // namespace Game
