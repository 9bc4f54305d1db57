#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "board/BoardLevels.h"
#include "engine/prefs/JsonRecord.h"

namespace Game::Mechanics {

// A game in progress as the storage keeps it between runs: the board, the counters and the undo
// history as steps that rebuild each transition. Written at the board's last settled moment
// (a turn in flight is not in it).
struct GameRecord {
    static constexpr std::int32_t CurrentVersion = 1;

    std::int32_t Version = CurrentVersion;
    // BoardCellCount levels, [x * size + y], EmptyCell for an empty cell.
    std::vector<std::int32_t> Board;
    std::int64_t Score = 0;
    std::int32_t Round = 0;
    std::int64_t ItemLevel = 0;
    // The board before the oldest step of History; the board itself when History is empty.
    std::vector<std::int32_t> Origin;
    // Oldest first; each step follows from the board the one before it left.
    std::vector<BoardStep> History;
    // A Destroy or Upgrade was waiting for its relic; a resumed game drops it, as Cancel does.
    bool BoosterWaiting = false;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Engine::Json::Member("Version", &GameRecord::Version),
                               Engine::Json::Member("Board", &GameRecord::Board),
                               Engine::Json::Member("Score", &GameRecord::Score),
                               Engine::Json::Member("Round", &GameRecord::Round),
                               Engine::Json::Member("ItemLevel", &GameRecord::ItemLevel),
                               Engine::Json::Member("Origin", &GameRecord::Origin),
                               Engine::Json::Member("History", &GameRecord::History),
                               Engine::Json::Member("BoosterWaiting", &GameRecord::BoosterWaiting));
    }
};

// A record that holds together: its board, and each step of its history with the board it
// was built on, oldest first.
struct CheckedGame {
    BoardLevels Board{};
    std::vector<BoardStepFrom> History;
};

// Plays the history from the origin by the rules and checks that it leads to the board, that
// every level is one of levelCount, that the history is no longer than historyLimit and that
// the counters can hold it; else why the record is no game.
std::variant<CheckedGame, std::string> CheckGame(const GameRecord& record, std::int32_t levelCount,
                                                 std::int32_t historyLimit);

// The record of a settled board with its history, newest first as the undo stack holds it.
GameRecord RecordGame(const BoardLevels& board, std::int64_t score, std::int32_t round,
                      std::int64_t itemLevel, const std::vector<BoardStepFrom>& newestFirst);

}  // namespace Game::Mechanics
