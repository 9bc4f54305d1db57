#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "board/BoardSize.h"
#include "board/Position.h"
#include "engine/prefs/JsonRecord.h"

namespace Game::Mechanics {

class Field;

// A board as plain levels, without its items on screen: what a saved game keeps and what its
// undo history is rebuilt from. Cells are [x * size + y], as in a field.
using BoardLevels = std::array<std::int32_t, BoardCellCount>;
inline constexpr std::int32_t EmptyCell = -1;

constexpr std::size_t CellIndex(Position position) {
    return static_cast<std::size_t>(position.x * BoardSize + position.y);
}
constexpr Position CellAt(std::size_t index) {
    return {static_cast<std::int32_t>(index) / BoardSize,
            static_cast<std::int32_t>(index) % BoardSize};
}

BoardLevels LevelsOf(const Field& field);

// One step of the undo history as data: enough to rebuild its transition from the board before
// it, and to check that the board after it follows.
struct BoardStep {
    enum class Kinds : std::int32_t { Turn = 0, Destroy = 1, Upgrade = 2 };

    Kinds Kind = Kinds::Turn;
    // A turn's swipe.
    Directions Direction = Directions::Unknown;
    // A turn's new item, or the booster's cell, as a CellIndex.
    std::int32_t Cell = EmptyCell;

    friend bool operator==(const BoardStep&, const BoardStep&) = default;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Engine::Json::Member("Kind", &BoardStep::Kind),
                               Engine::Json::Member("Direction", &BoardStep::Direction),
                               Engine::Json::Member("Cell", &BoardStep::Cell));
    }
};

// A step's transition together with the board it was built on.
struct BoardStepFrom {
    BoardStep Step;
    BoardLevels Before{};
};

// The board after the step, played by the rules on levels alone (levelCount levels, the top one
// not passed by a merge), or why the step cannot follow that board.
std::variant<BoardLevels, std::string> ApplyStep(const BoardLevels& before, const BoardStep& step,
                                                 std::int32_t levelCount);

// Why the levels are no board of levelCount levels; none when they are one.
std::optional<std::string> BoardProblem(const BoardLevels& levels, std::int32_t levelCount);

}  // namespace Game::Mechanics
