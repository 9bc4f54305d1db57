/*
 * Plays board steps on plain level numbers, with no items on screen. ApplyStep sends a turn
 * through DirectionProcessor and works out the two boosters itself; either way the result is a new
 * board or a text saying why the step cannot follow. LevelsOf reads the numbers from a field, and
 * BoardProblem is the check on levels, which ApplyStep takes as they are.
 */
#include "board/BoardLevels.h"

#include <algorithm>

#include "board/DirectionProcessor.h"
#include "board/Field.h"

namespace Game::Mechanics {
namespace {

bool IsCell(std::int32_t cell) {
    return cell >= 0 && cell < BoardCellCount;
}

// Items never rise past the catalogue's top level: a merge or an upgrade there keeps it.
std::int32_t Capped(std::int32_t level, std::int32_t levelCount) {
    // With 12 levels the top one is 11, so a merge reported as 12 comes out as 11.
    return std::min(level, levelCount - 1);
}

std::variant<BoardLevels, std::string> ApplyTurn(const BoardLevels& before, const BoardStep& step,
                                                 std::int32_t levelCount) {
    if (step.Direction == Directions::Unknown ||
        static_cast<std::int32_t>(step.Direction) > static_cast<std::int32_t>(Directions::Bottom)) {
        return "a turn without a direction";
    }
    BoardLevels after;
    after.fill(EmptyCell);
    bool changed = false;
    // Process names every item, resting ones too, so the records alone fill the cleared board.
    for (const auto& record : DirectionProcessor().Process(before, step.Direction)) {
        const bool merged = record.Type() == DirectionProcessor::InfoTypes::Merge;
        changed = changed || record.Type() != DirectionProcessor::InfoTypes::Static;
        after[CellIndex(record.To())] =
            merged ? Capped(record.LevelTo(), levelCount) : record.LevelFrom();
    }
    if (!changed) {
        return "a turn that moves nothing";
    }
    // The cell is tested on the board after the slide, so one that the swipe has just vacated will
    // do. IsCell comes first because it guards the index.
    if (!IsCell(step.Cell) || after[static_cast<std::size_t>(step.Cell)] != EmptyCell) {
        return "a turn whose new item has no empty cell";
    }
    after[static_cast<std::size_t>(step.Cell)] = 0;
    return after;
}

}  // namespace

BoardLevels LevelsOf(const Field& field) {
    BoardLevels levels;
    levels.fill(EmptyCell);
    // A smaller field leaves the other cells empty; a larger one is cut to the board.
    for (std::int32_t x = 0; x < std::min(field.SizeX(), BoardSize); ++x) {
        for (std::int32_t y = 0; y < std::min(field.SizeY(), BoardSize); ++y) {
            if (const IItem* item = field.GetItem(x, y)) {
                levels[CellIndex({x, y})] = item->Level();
            }
        }
    }
    return levels;
}

std::variant<BoardLevels, std::string> ApplyStep(const BoardLevels& before, const BoardStep& step,
                                                 std::int32_t levelCount) {
    switch (step.Kind) {
        case BoardStep::Kinds::Turn:
            return ApplyTurn(before, step, levelCount);
        case BoardStep::Kinds::Destroy:
        case BoardStep::Kinds::Upgrade: {
            if (!IsCell(step.Cell) || before[static_cast<std::size_t>(step.Cell)] == EmptyCell) {
                return "a booster on an empty cell";
            }
            BoardLevels after = before;
            auto& level = after[static_cast<std::size_t>(step.Cell)];
            level =
                step.Kind == BoardStep::Kinds::Destroy ? EmptyCell : Capped(level + 1, levelCount);
            return after;
        }
    }
    // Reached when Kind holds a number that none of its names covers.
    return "a step of unknown kind " + std::to_string(static_cast<std::int32_t>(step.Kind));
}

std::optional<std::string> BoardProblem(const BoardLevels& levels, std::int32_t levelCount) {
    for (const std::int32_t level : levels) {
        if (level != EmptyCell && (level < 0 || level >= levelCount)) {
            return "a relic of unknown level " + std::to_string(level);
        }
    }
    return std::nullopt;
}

}  // namespace Game::Mechanics
