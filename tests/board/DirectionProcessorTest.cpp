/*
 * Checks how a swipe turns a 4x4 board of levels into records of items that stay, move or merge.
 * Hand-written cases pin the edge rules, and a simple model of one line, applied to the whole
 * board by Reference, is compared with the processor on random boards and on every pattern of a
 * line. Results pass through ToRecords to become Records that compare by value, and Describe
 * prints both sides when they differ. The remaining tests look at the parts below that: the order
 * of traversal, the neighbours and merges of nodes, and the refusal of a board of another size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/DirectionProcessor.h"
#include "board/Field.h"
#include "engine/core/Log.h"
#include "tests/support/BoardFakes.h"

namespace {

using Game::Mechanics::DirectionProcessor;
using Game::Mechanics::Directions;
using Game::Mechanics::Field;
using Game::Mechanics::Position;
using Types = DirectionProcessor::InfoTypes;

// One result in a form that compares by value. The order of the cells in from counts: a merge
// lists the item nearer the wall first. A merge has levelTo one above levelFrom; otherwise the two
// are equal.
struct Record {
    Types type;
    std::vector<Position> from;
    Position to;
    int levelFrom;
    int levelTo;

    friend bool operator==(const Record&, const Record&) = default;
};

std::string Describe(const std::vector<Record>& records) {
    // Indexed by the numeric value of the type, so the names must stand in the order of the
    // InfoTypes enumerators.
    static const char* const names[] = {"Static", "Move", "Merge"};
    std::ostringstream out;
    for (const Record& r : records) {
        out << names[static_cast<int>(r.type)] << " [";
        for (const Position p : r.from) {
            out << "(" << p.x << "," << p.y << ")";
        }
        out << "] -> (" << r.to.x << "," << r.to.y << ") " << r.levelFrom << "->" << r.levelTo
            << "; ";
    }
    return out.str();
}

// Copies each item's cells into a vector of its own, so the result no longer depends on the
// processor, which is a temporary wherever this is called. Swipes of a Field and of flat levels
// both come through here.
std::vector<Record> ToRecords(const DirectionProcessor::Records& items) {
    std::vector<Record> records;
    for (const auto& item : items) {
        records.push_back({item.Type(),
                           {item.From().begin(), item.From().end()},
                           item.To(),
                           item.LevelFrom(),
                           item.LevelTo()});
    }
    return records;
}

class Board {
public:
    Board() : mFactory(mGrid), mField(mGrid, mFactory) {}

    Field& Get() { return mField; }
    std::vector<Record> Process(Directions direction) {
        return ToRecords(DirectionProcessor().Process(mField, direction));
    }

private:
    // The order of these members matters: the factory is built from the grid and the field from
    // both, and members are constructed in order of declaration and destroyed in reverse.
    Support::Board::FakeGrid mGrid;
    Support::Board::FakeFactory mFactory;
    Field mField;
};

// ---- The edge cases, as one table ---------------------------------------------------------------

struct Case {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    Directions direction;
    // Rows from the top (y = 3) down.
    std::vector<std::string> rows;
    // Listed by final cell, not by distance from the wall. In RightMergesAcrossAGap the row "1.12"
    // goes right: the 2 stays at x = 3, and the 1 at x = 0 crosses the gap into the 1 at x = 2.
    // The merge comes first because 2 < 3, and its from starts with x = 2, the cell nearer the
    // wall.
    std::vector<Record> expected;
};

// Single rows lie at y = 2 and single columns at x = 1, so that a mix-up of the axes shows.
const Case Cases[] = {
    {"FourEqualMakeTwoMerges",
     Directions::Left,
     {"....", "1111", "....", "...."},
     {{Types::Merge, {{0, 2}, {1, 2}}, {0, 2}, 1, 2},
      {Types::Merge, {{2, 2}, {3, 2}}, {1, 2}, 1, 2}}},
    {"ThreeEqualMergeAtTheWall",
     Directions::Left,
     {"....", "111.", "....", "...."},
     {{Types::Merge, {{0, 2}, {1, 2}}, {0, 2}, 1, 2}, {Types::Move, {{2, 2}}, {1, 2}, 1, 1}}},
    {"NewLevelDoesNotMergeAgain",
     Directions::Left,
     {"....", ".112", "....", "...."},
     {{Types::Merge, {{1, 2}, {2, 2}}, {0, 2}, 1, 2}, {Types::Move, {{3, 2}}, {1, 2}, 2, 2}}},
    {"RightMergesAcrossAGap",
     Directions::Right,
     {"....", "1.12", "....", "...."},
     {{Types::Merge, {{2, 2}, {0, 2}}, {2, 2}, 1, 2}, {Types::Static, {{3, 2}}, {3, 2}, 2, 2}}},
    {"StaticThenMergeBehindIt",
     Directions::Left,
     {"....", "3.11", "....", "...."},
     {{Types::Static, {{0, 2}}, {0, 2}, 3, 3}, {Types::Merge, {{2, 2}, {3, 2}}, {1, 2}, 1, 2}}},
    {"PackedRowIsStatic",
     Directions::Left,
     {"....", "123.", "....", "...."},
     {{Types::Static, {{0, 2}}, {0, 2}, 1, 1},
      {Types::Static, {{1, 2}}, {1, 2}, 2, 2},
      {Types::Static, {{2, 2}}, {2, 2}, 3, 3}}},
    {"RightOnFourEqual",
     Directions::Right,
     {"....", "1111", "....", "...."},
     {{Types::Merge, {{1, 2}, {0, 2}}, {2, 2}, 1, 2},
      {Types::Merge, {{3, 2}, {2, 2}}, {3, 2}, 1, 2}}},
    {"GapInsideThreeEqual",
     Directions::Left,
     {"....", "1.11", "....", "...."},
     {{Types::Merge, {{0, 2}, {2, 2}}, {0, 2}, 1, 2}, {Types::Move, {{3, 2}}, {1, 2}, 1, 1}}},
    // Top is Right with the axes exchanged: the column reads [1, ·, 1, 2] from y = 0 up.
    {"TopIsRightTransposed",
     Directions::Top,
     {".2..", ".1..", "....", ".1.."},
     {{Types::Merge, {{1, 2}, {1, 0}}, {1, 2}, 1, 2}, {Types::Static, {{1, 3}}, {1, 3}, 2, 2}}},
    // Bottom is Left transposed: the column reads [·, 1, 1, 2] from y = 0 up.
    {"BottomIsLeftTransposed",
     Directions::Bottom,
     {".2..", ".1..", ".1..", "...."},
     {{Types::Merge, {{1, 1}, {1, 2}}, {1, 0}, 1, 2}, {Types::Move, {{1, 3}}, {1, 1}, 2, 2}}},
    {"UnknownKeepsEveryItem",
     Directions::Unknown,
     {"1...", "11..", "....", "..22"},
     {{Types::Static, {{0, 2}}, {0, 2}, 1, 1},
      {Types::Static, {{0, 3}}, {0, 3}, 1, 1},
      {Types::Static, {{1, 2}}, {1, 2}, 1, 1},
      {Types::Static, {{2, 0}}, {2, 0}, 2, 2},
      {Types::Static, {{3, 0}}, {3, 0}, 2, 2}}},
    // Records follow the final cells, x outer and y inner, whatever the lines' order.
    {"RecordsInFinalCellOrder",
     Directions::Bottom,
     {"2..1", "...1", "3...", ".5.."},
     {{Types::Move, {{0, 1}}, {0, 0}, 3, 3},
      {Types::Move, {{0, 3}}, {0, 1}, 2, 2},
      {Types::Static, {{1, 0}}, {1, 0}, 5, 5},
      {Types::Merge, {{3, 2}, {3, 3}}, {3, 0}, 1, 2}}},
    // The solver does not clamp; the item on screen does.
    {"TopLevelsStillMerge",
     Directions::Left,
     {"bb..", "....", "....", "...."},
     {{Types::Merge, {{0, 3}, {1, 3}}, {0, 3}, 11, 12}}},
    {"EmptyBoardHasNoRecords", Directions::Right, {"....", "....", "....", "...."}, {}},
};

// GoogleTest finds this function by argument-dependent lookup and shows a failing parameter by its
// name instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DirectionProcessorCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(DirectionProcessorCaseTest, GivesTheRecords) {
    const Case& c = GetParam();
    Board board;
    Support::Board::Fill(board.Get(), c.rows);
    const std::vector<Record> records = board.Process(c.direction);
    EXPECT_EQ(records, c.expected)
        << "got      " << Describe(records) << "\nexpected " << Describe(c.expected);
    // The field is only read.
    EXPECT_EQ(Support::Board::Levels(board.Get()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Rows, DirectionProcessorCaseTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// ---- A cross-check against a plain model of one line --------------------------------------------

// One line of the board, from the wall outwards: the items slide together and, from the wall
// on, each pair of equal neighbours merges once into the cell nearer the wall.
std::vector<Record> ReferenceLine(const std::vector<Position>& cells,
                                  const std::vector<int>& levels) {
    // Indices of the cells that hold an item, nearest the wall first; a level below 0 means empty.
    // Because gaps are dropped here, two equal items with empty cells between them count as
    // neighbours below.
    std::vector<std::size_t> occupied;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (levels[i] >= 0) {
            occupied.push_back(i);
        }
    }
    std::vector<Record> out;
    std::size_t slot = 0;
    // Each record fills the next slot from the wall, while k steps over the one or two items it
    // used up. With levels 1, 1, 2 in cells 1 to 3, the first two merge into slot 0 as level 2 and
    // k becomes 2; the old 2 then moves to slot 1. It is never compared with the new 2, so a
    // merged item cannot merge again in the same swipe.
    for (std::size_t k = 0; k < occupied.size(); ++slot) {
        const std::size_t a = occupied[k];
        const Position to = cells[slot];
        if (k + 1 < occupied.size() && levels[a] == levels[occupied[k + 1]]) {
            out.push_back(
                {Types::Merge, {cells[a], cells[occupied[k + 1]]}, to, levels[a], levels[a] + 1});
            k += 2;
        } else {
            out.push_back({cells[a] == to ? Types::Static : Types::Move,
                           {cells[a]},
                           to,
                           levels[a],
                           levels[a]});
            k += 1;
        }
    }
    return out;
}

// Splits the board, indexed as board[x][y], into four lines, lists the cells of each from the wall
// outwards and joins what ReferenceLine gives for them. For Right, i = 0 is x = 3. Unknown yields
// no cells and so no records, which is why the tests call this with the four real directions only.
std::vector<Record> Reference(const std::vector<std::vector<int>>& board, Directions direction) {
    std::vector<Record> all;
    for (int line = 0; line < 4; ++line) {
        std::vector<Position> cells;
        for (int i = 0; i < 4; ++i) {
            switch (direction) {
                case Directions::Left:
                    cells.emplace_back(i, line);
                    break;
                case Directions::Right:
                    cells.emplace_back(3 - i, line);
                    break;
                case Directions::Bottom:
                    cells.emplace_back(line, i);
                    break;
                case Directions::Top:
                    cells.emplace_back(line, 3 - i);
                    break;
                case Directions::Unknown:
                    break;
            }
        }
        std::vector<int> levels;
        for (const Position p : cells) {
            levels.push_back(board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]);
        }
        const auto records = ReferenceLine(cells, levels);
        all.insert(all.end(), records.begin(), records.end());
    }
    // The lines yield their records from the wall outwards, so for Right they run from x = 3 down,
    // whereas the processor reports by final cell with x outer and y inner. No two records share a
    // final cell, so the order is fully determined and an unstable sort is enough.
    std::sort(all.begin(), all.end(), [](const Record& a, const Record& b) {
        return a.to.x != b.to.x ? a.to.x < b.to.x : a.to.y < b.to.y;
    });
    return all;
}

TEST(DirectionProcessorTest, AgreesWithALineModelOnRandomBoards) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> cell(-2, 3);  // below 0: empty
    const Directions directions[] = {Directions::Left, Directions::Right, Directions::Top,
                                     Directions::Bottom};
    // Counted so that the test cannot pass on boards where little happens: 1500 boards swiped four
    // ways make 6000 swipes, so the limits below ask for more than one merge and one move per two
    // swipes on average.
    int merges = 0;
    int moves = 0;
    for (int round = 0; round < 1500; ++round) {
        Board board;
        std::vector<std::vector<int>> levels(4, std::vector<int>(4, -1));
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                // Both -2 and -1 end up as -1, so about a third of the cells are empty and the
                // rest share levels 0 to 3 evenly.
                const int level = std::max(cell(random), -1);
                levels[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = level;
                if (level >= 0) {
                    board.Get().CreateItem({x, y})->SetLevel(level);
                }
            }
        }
        // One board serves all four directions, which works only because Process leaves the field
        // as it was; levels would no longer describe it otherwise.
        for (const Directions direction : directions) {
            const std::vector<Record> expected = Reference(levels, direction);
            const std::vector<Record> records = board.Process(direction);
            ASSERT_EQ(records, expected)
                << "round " << round << " direction " << static_cast<int>(direction)
                << "\n got      " << Describe(records) << "\n expected " << Describe(expected);
            for (const Record& r : records) {
                merges += r.type == Types::Merge;
                moves += r.type == Types::Move;
            }
        }
    }
    // The boards are varied enough to exercise both rules often.
    EXPECT_GT(merges, 3000);
    EXPECT_GT(moves, 3000);
}

// Every pattern a line can have (levels 0 to 3 and empty cells), on every line of the board and
// swiped every way, beside a fixed mix on the other lines; with no direction, nothing moves.
TEST(DirectionProcessorTest, AgreesWithALineModelOnEveryLine) {
    // Powers of 5 that pick one base-5 digit of the pattern for each cell of the line; digit 0 is
    // an empty cell and digits 1 to 4 are levels 0 to 3. Pattern 7 is 2 * 1 + 1 * 5, so cell 0
    // gets level 1, cell 1 gets level 0, and cells 2 and 3 are empty.
    constexpr int Weights[] = {1, 5, 25, 125};
    const Directions directions[] = {Directions::Left, Directions::Right, Directions::Top,
                                     Directions::Bottom};
    for (int pattern = 0; pattern < 5 * 5 * 5 * 5; ++pattern) {
        for (int line = 0; line < 4; ++line) {
            for (const Directions direction : directions) {
                // A sideways swipe works on rows, so the tested line is y == line and x runs along
                // it; an upward or downward swipe exchanges the two.
                const bool rows = direction == Directions::Left || direction == Directions::Right;
                std::vector<std::vector<int>> levels(4, std::vector<int>(4, -1));
                Game::Mechanics::BoardLevels flat{};
                for (int x = 0; x < 4; ++x) {
                    for (int y = 0; y < 4; ++y) {
                        const int along = rows ? x : y;
                        const bool onLine = (rows ? y : x) == line;
                        // The filler for the other lines depends on the cell alone and covers the
                        // same range, -1 to 3; cell (1, 2) gets 13 % 5 - 1 = 2.
                        int level = (x * 7 + y * 3) % 5 - 1;
                        if (onLine) {
                            level = pattern / Weights[along] % 5 - 1;
                        }
                        // Both layouts must receive the same value: the model reads levels[x][y],
                        // while the processor reads the flat array through CellIndex.
                        levels[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = level;
                        flat[Game::Mechanics::CellIndex({x, y})] = level;
                    }
                }
                const std::vector<Record> expected = Reference(levels, direction);
                const std::vector<Record> records =
                    ToRecords(DirectionProcessor().Process(flat, direction));
                ASSERT_EQ(records, expected)
                    << "pattern " << pattern << " line " << line << " direction "
                    << static_cast<int>(direction) << "\n got      " << Describe(records)
                    << "\n expected " << Describe(expected);

                const auto still =
                    ToRecords(DirectionProcessor().Process(flat, Directions::Unknown));
                // all_of also holds for an empty list, so the count that follows is needed to
                // notice an item that was dropped.
                ASSERT_TRUE(std::all_of(still.begin(), still.end(), [](const Record& r) {
                    return r.type == Types::Static && r.from.size() == 1 && r.from[0] == r.to &&
                           r.levelFrom == r.levelTo;
                }));
                ASSERT_EQ(still.size(),
                          static_cast<std::size_t>(std::count_if(flat.begin(), flat.end(),
                                                                 [](int l) { return l >= 0; })));
            }
        }
    }
}

TEST(DirectionProcessorTest, TraversalVisitsTheCellsNearestTheWallFirst) {
    using P = Position;
    // Each line takes four entries, so index 4 starts the second line. Left and Right go through
    // the rows from y = 0 up, while Top and Bottom go through the columns from x = 3 down. Within
    // a line the wall's cell comes first: x = 3 for Right, y = 3 for Top.
    const auto& left = DirectionProcessor::Traversal(Directions::Left);
    EXPECT_EQ(left[0], P(0, 0));
    EXPECT_EQ(left[1], P(1, 0));
    EXPECT_EQ(left[4], P(0, 1));
    const auto& right = DirectionProcessor::Traversal(Directions::Right);
    EXPECT_EQ(right[0], P(3, 0));
    EXPECT_EQ(right[3], P(0, 0));
    EXPECT_EQ(right[4], P(3, 1));
    const auto& top = DirectionProcessor::Traversal(Directions::Top);
    EXPECT_EQ(top[0], P(3, 3));
    EXPECT_EQ(top[1], P(3, 2));
    EXPECT_EQ(top[4], P(2, 3));
    const auto& bottom = DirectionProcessor::Traversal(Directions::Bottom);
    EXPECT_EQ(bottom[0], P(3, 0));
    EXPECT_EQ(bottom[1], P(3, 1));
    EXPECT_EQ(bottom[15], P(0, 3));
    // Without a direction the second cell is (1, 0), as it is for Left.
    EXPECT_EQ(DirectionProcessor::Traversal(Directions::Unknown)[1], P(1, 0));
}

TEST(DirectionProcessorTest, NodeNeighboursStopAtTheEdge) {
    DirectionProcessor::Board board;
    DirectionProcessor::Node corner({0, 3}, 1);
    DirectionProcessor::Node right({1, 3}, 1);
    // The board keeps the address of the node, as the comparison with &right below shows, so the
    // nodes must stay alive and in place while it is used.
    board.Set(corner.ToCell, &corner);
    board.Set(right.ToCell, &right);
    // Starts as a non-null pointer, so that the null below proves a failed lookup clears it.
    DirectionProcessor::Node* relative = &corner;
    EXPECT_FALSE(corner.TryGetRelative(Directions::Left, board, relative));
    EXPECT_EQ(relative, nullptr);
    EXPECT_FALSE(corner.TryGetRelative(Directions::Top, board, relative));
    EXPECT_FALSE(corner.TryGetRelative(Directions::Unknown, board, relative));
    // The result tells whether the neighbouring cell lies on the board, not whether it is
    // occupied: (0, 2) exists but is empty, so the call succeeds with a null pointer. Callers have
    // to check both.
    EXPECT_TRUE(corner.TryGetRelative(Directions::Bottom, board, relative));
    EXPECT_EQ(relative, nullptr);
    EXPECT_TRUE(corner.TryGetRelative(Directions::Right, board, relative));
    EXPECT_EQ(relative, &right);

    // A node that received a merge takes no second one, and neither gives one.
    EXPECT_TRUE(right.Merge(Directions::Left, board, &corner));
    EXPECT_TRUE(corner.WasMerged());
    EXPECT_EQ(board.At({1, 3}), nullptr);
    // Takes the cell that the merge has just emptied, so that corner again has a neighbour with
    // which a second merge can be tried in both directions.
    DirectionProcessor::Node third({1, 3}, 1);
    board.Set(third.ToCell, &third);
    EXPECT_FALSE(third.Merge(Directions::Left, board, &corner));
    EXPECT_FALSE(corner.Merge(Directions::Right, board, &third));
    EXPECT_FALSE(corner.Move(Directions::Left, board));
}

TEST(DirectionProcessorTest, RefusesABoardOfAnotherSize) {
    Support::Board::FakeGrid grid(3);
    Support::Board::FakeFactory factory(grid);
    Field field(grid, factory);
    // With an item on the board, an empty result can only come from the refusal; an empty field
    // would give no records anyway.
    field.CreateItem({0, 0});
    // Has to exist before Process runs, since the test counts the message logged during that call.
    Engine::LogCapture log;
    EXPECT_TRUE(DirectionProcessor().Process(field, Directions::Left).empty());
    EXPECT_EQ(log.CountContaining("[DirectionProcessor.Process]"), 1u);
}

}  // namespace
