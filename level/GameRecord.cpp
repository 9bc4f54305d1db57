/*
 * Turns a settled board and its undo history into a record of plain lists, and turns such a record
 * back into a game by replaying it. The record holds the steps and the board before the oldest
 * one, not the boards in between. Checking therefore plays the steps forward from that origin and
 * pairs each with the board it was applied to. The first rule that fails ends the check with a
 * line of text in place of a game.
 */
#include "level/GameRecord.h"

#include <algorithm>
#include <optional>

namespace Game::Mechanics {
namespace {

std::optional<BoardLevels> ToLevels(const std::vector<std::int32_t>& cells) {
    // The size test guards the copy below, which writes into a fixed array and would run past its
    // end on a longer list.
    if (cells.size() != BoardCellCount) {
        return std::nullopt;
    }
    BoardLevels levels;
    std::copy(cells.begin(), cells.end(), levels.begin());
    return levels;
}

std::vector<std::int32_t> ToCells(const BoardLevels& levels) {
    return {levels.begin(), levels.end()};
}

}  // namespace

std::variant<CheckedGame, std::string> CheckGame(const GameRecord& record, std::int32_t levelCount,
                                                 std::int32_t historyLimit) {
    if (record.Version != GameRecord::CurrentVersion) {
        return "a record of version " + std::to_string(record.Version) + ", not " +
               std::to_string(GameRecord::CurrentVersion);
    }
    const auto board = ToLevels(record.Board);
    const auto origin = ToLevels(record.Origin);
    if (!board || !origin) {
        return "a board of " + std::to_string((board ? record.Origin : record.Board).size()) +
               " cells, not " + std::to_string(BoardCellCount);
    }
    for (const BoardLevels* levels : {&*board, &*origin}) {
        if (auto problem = BoardProblem(*levels, levelCount)) {
            return *problem;
        }
    }
    if (record.Score < 0 || record.Round < 0 || record.ItemLevel < 0 ||
        record.ItemLevel >= levelCount) {
        return "a score, round or best level out of range";
    }
    // A negative limit is raised to 0 before the cast; cast as it is, it would become a huge
    // unsigned number and let a history of any length through.
    if (record.History.size() > static_cast<std::size_t>(std::max(historyLimit, 0))) {
        return "a history of " + std::to_string(record.History.size()) + " steps, more than " +
               std::to_string(historyLimit);
    }

    CheckedGame game{*board, {}};
    game.History.reserve(record.History.size());
    BoardLevels current = *origin;
    std::int64_t merges = 0;
    std::int64_t turns = 0;
    for (std::size_t i = 0; i < record.History.size(); ++i) {
        const BoardStep& step = record.History[i];
        auto after = ApplyStep(current, step, levelCount);
        if (const auto* problem = std::get_if<std::string>(&after)) {
            return "history step " + std::to_string(i + 1) + ": " + *problem;
        }
        if (step.Kind == BoardStep::Kinds::Turn) {
            ++turns;
            // With 5 items before the turn and 4 after it, 5 + 1 - 4 gives 2 merges.
            const auto count = [](const BoardLevels& levels) {
                return std::count_if(levels.begin(), levels.end(),
                                     [](std::int32_t level) { return level != EmptyCell; });
            };
            // A turn adds one item and each merge takes one away.
            merges += count(current) + 1 - count(std::get<BoardLevels>(after));
        }
        // The step is stored with the board before it, so current may move on only after this
        // line.
        game.History.push_back({step, current});
        current = std::get<BoardLevels>(after);
    }
    // With no steps, current is still the origin, so origin and board must then be equal.
    if (current != *board) {
        return "a history that does not lead to the board";
    }
    // Each merge earned at least a point and each turn counted a round: undoing the history
    // must not take the counters below zero.
    if (record.Score < merges || record.Round < turns) {
        return "a score or round smaller than its history";
    }
    return game;
}

// The last entry of newestFirst is the oldest step, so its Before is the origin. The loop walks
// backwards to store the steps oldest first, the order in which CheckGame replays them.
GameRecord RecordGame(const BoardLevels& board, std::int64_t score, std::int32_t round,
                      std::int64_t itemLevel, const std::vector<BoardStepFrom>& newestFirst) {
    GameRecord record;
    record.Board = ToCells(board);
    record.Score = score;
    record.Round = round;
    record.ItemLevel = itemLevel;
    record.Origin = ToCells(newestFirst.empty() ? board : newestFirst.back().Before);
    record.History.reserve(newestFirst.size());
    for (auto step = newestFirst.rbegin(); step != newestFirst.rend(); ++step) {
        record.History.push_back(step->Step);
    }
    return record;
}

}  // namespace Game::Mechanics
