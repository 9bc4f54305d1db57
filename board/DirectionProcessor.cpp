/*
 * Works out where each item goes when the board is swiped, and which items merge. The rules
 * themselves live in Node and the two morphers, which RunPasses repeats until a line is settled.
 * BuildLineOutcomes plays them once over every line pattern and stores the results by rank, the
 * distance from the wall. Process then only looks up the four lines of a swipe, turns ranks back
 * into cells and writes one record per remaining item.
 */
#include "board/DirectionProcessor.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>

#include "board/Field.h"
#include "board/detail/LineOutcomes.h"
#include "engine/core/Log.h"

namespace Game::Mechanics {
namespace {

using Traversals = std::array<std::array<Position, DirectionProcessor::CellCount>, 5>;

// Row by row, then sorted by the direction's two keys.
constexpr Traversals BuildTraversals() {
    // Each sorted order meets the cells of a line from the wall outwards. That decides which pair
    // merges: in 111. swiped left, the two items nearest the wall join and the third follows.
    std::array<Position, DirectionProcessor::CellCount> rows{};
    for (std::int32_t y = 0; y < DirectionProcessor::BoardSize; ++y) {
        for (std::int32_t x = 0; x < DirectionProcessor::BoardSize; ++x) {
            rows[static_cast<std::size_t>(y * DirectionProcessor::BoardSize + x)] = {x, y};
        }
    }
    // The entry that none of the sorts below touches keeps the plain row order.
    Traversals all{rows, rows, rows, rows, rows};
    auto sort = [](auto& list, auto less) { std::sort(list.begin(), list.end(), less); };
    sort(all[static_cast<std::size_t>(Directions::Left)],
         [](Position a, Position b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    sort(all[static_cast<std::size_t>(Directions::Right)],
         [](Position a, Position b) { return a.y != b.y ? a.y < b.y : a.x > b.x; });
    sort(all[static_cast<std::size_t>(Directions::Top)],
         [](Position a, Position b) { return a.x != b.x ? a.x > b.x : a.y > b.y; });
    sort(all[static_cast<std::size_t>(Directions::Bottom)],
         [](Position a, Position b) { return a.x != b.x ? a.x > b.x : a.y < b.y; });
    return all;
}

constexpr Traversals TraversalTable = BuildTraversals();

// The neighbour of a cell towards the wall, if it lies on the board.
bool Neighbour(Position cell, Directions direction, const DirectionProcessor::Board& board,
               Position& neighbour) {
    // The neighbour is written before the edge test counts, so it may lie off the board when the
    // result is false. Callers read it only on true.
    switch (direction) {
        case Directions::Left:
            neighbour = {cell.x - 1, cell.y};
            return cell.x > 0;
        case Directions::Right:
            neighbour = {cell.x + 1, cell.y};
            return cell.x < board.SizeX() - 1;
        // y grows towards the top, so the top wall is at the highest y.
        case Directions::Top:
            neighbour = {cell.x, cell.y + 1};
            return cell.y < board.SizeY() - 1;
        case Directions::Bottom:
            neighbour = {cell.x, cell.y - 1};
            return cell.y > 0;
        case Directions::Unknown:
            break;
    }
    return false;
}

}  // namespace

// ---- Node -------------------------------------------------------------------------------------

bool DirectionProcessor::Node::TryGetRelative(Directions direction, const Board& board,
                                              Node*& relative) const {
    Position neighbour;
    if (!Neighbour(ToCell, direction, board, neighbour)) {
        relative = nullptr;
        return false;
    }
    // True with a null relative means a free cell; false means the wall.
    relative = board.At(neighbour);
    return true;
}

bool DirectionProcessor::Node::Merge(Directions direction, Board& board, Node* mergeTo) {
    static_cast<void>(direction);
    // A node takes part in one merge per swipe at most. Levels are compared as they were before
    // the swipe, so a fresh merge result cannot join a neighbour that already had that level.
    if (mergeTo == nullptr || mergeTo->WasMerged() || WasMerged() ||
        mergeTo->LevelFrom != LevelFrom) {
        return false;
    }
    // The item nearer the wall comes first and the one merged into it last; BuildLineOutcomes
    // reads Front and Back by this order.
    mergeTo->FromCells = Cells(mergeTo->FromCells.Front(), FromCells.Back());
    mergeTo->LevelTo = mergeTo->LevelFrom + 1;
    assert(board.At(ToCell) == this && "a node stands where it says it is");
    // Only the board's pointer is cleared; the node itself belongs to whoever set up the board.
    board.Set(ToCell, nullptr);
    return true;
}

// Goes one cell towards the wall. It does not look whether that cell is taken: MoveMorpher checks
// this first, as Set would otherwise replace the node standing there.
bool DirectionProcessor::Node::Move(Directions direction, Board& board) {
    Position next;
    if (!Neighbour(ToCell, direction, board, next)) {
        return false;
    }
    assert(board.At(ToCell) == this && "a node stands where it says it is");
    // The old cell has to be cleared while ToCell still names it.
    board.Set(ToCell, nullptr);
    ToCell = next;
    board.Set(ToCell, this);
    return true;
}

// ---- Morphers ---------------------------------------------------------------------------------

int DirectionProcessor::MergeMorpher::Morph(Directions direction, Board& board, Node* node) const {
    Node* relative = nullptr;
    // An empty cell has no node and counts as no change. A free neighbour passes this test as a
    // null relative, which Merge refuses.
    if (node == nullptr || !node->TryGetRelative(direction, board, relative)) {
        return 0;
    }
    return node->Merge(direction, board, relative) ? 1 : 0;
}

int DirectionProcessor::MoveMorpher::Morph(Directions direction, Board& board, Node* node) const {
    Node* relative = nullptr;
    if (node == nullptr || !node->TryGetRelative(direction, board, relative) ||
        relative != nullptr) {
        return 0;
    }
    return node->Move(direction, board) ? 1 : 0;
}

// ---- Line outcomes ----------------------------------------------------------------------------

namespace {

// The rules applied literally: passes over the traversal, each cell first by the merge rule and
// then by the move rule, until a pass changes nothing.
void RunPasses(Directions direction, DirectionProcessor::Board& board) {
    const DirectionProcessor::MergeMorpher merge;
    const DirectionProcessor::MoveMorpher move;
    int total = 0;
    // A node moves to a cell the pass has already visited, so it goes one cell per pass at most.
    // The loop ends because each merge removes a node and each move brings one nearer the wall.
    // For 111. the first pass merges rank 1 into rank 0 and moves rank 2 to rank 1; the second
    // changes nothing.
    do {
        total = 0;
        for (const Position position : DirectionProcessor::Traversal(direction)) {
            // Read again for each rule: a node the merge removed is not seen by the move.
            total += merge.Morph(direction, board, board.At(position));
            total += move.Morph(direction, board, board.At(position));
        }
    } while (total != 0);
}

// Every line pattern swiped by the literal rules once, on the bottom row towards x = 0, where a
// cell's rank is its x. Five levels are enough to give every pattern of equal pairs.
Detail::LineOutcomes BuildLineOutcomes() {
    Detail::LineOutcomes outcomes{};
    [[maybe_unused]] std::array<bool, Detail::LineKeyCount> seen{};
    constexpr std::int32_t Levels = 5;
    // The pattern is a number in base 5, one digit per rank, where digit 0 is an empty cell and 1
    // to 4 are levels 0 to 3. Pattern 31 has the digits 1, 1, 1, 0 and so gives the levels 0, 0, 0
    // and empty. Four ranks hold at most four different levels, hence five digits with the empty
    // one.
    for (std::int32_t pattern = 0; pattern < Levels * Levels * Levels * Levels; ++pattern) {
        std::array<std::int32_t, 4> levels{};
        DirectionProcessor::Board board;
        std::array<DirectionProcessor::Node, 4> nodes{
            DirectionProcessor::Node({0, 0}, 0), DirectionProcessor::Node({1, 0}, 0),
            DirectionProcessor::Node({2, 0}, 0), DirectionProcessor::Node({3, 0}, 0)};
        for (std::int32_t rank = 0, rest = pattern; rank < 4; ++rank, rest /= Levels) {
            levels[static_cast<std::size_t>(rank)] = rest % Levels - 1;
            if (levels[static_cast<std::size_t>(rank)] != EmptyCell) {
                auto& node = nodes[static_cast<std::size_t>(rank)];
                node = DirectionProcessor::Node({rank, 0}, levels[static_cast<std::size_t>(rank)]);
                // The board keeps this address, so the nodes stay in their array until the outcome
                // has been read.
                board.Set({rank, 0}, &node);
            }
        }
        RunPasses(Directions::Left, board);

        Detail::LineOutcome outcome;
        for (std::int32_t rank = 0; rank < 4; ++rank) {
            const DirectionProcessor::Node* node = board.At({rank, 0});
            if (node == nullptr) {
                continue;
            }
            assert(rank == outcome.count && "a line's items end side by side from the wall");
            const auto k = static_cast<std::size_t>(outcome.count++);
            // In the bottom row x equals the rank, so a starting cell's x can be stored as a rank
            // that fits any line and direction.
            outcome.kept[k] = static_cast<std::uint8_t>(node->FromCells.Front().x);
            if (node->WasMerged()) {
                outcome.merged[k] = static_cast<std::uint8_t>(node->FromCells.Back().x);
            }
        }
        // Different patterns may share a key, and then their outcomes must agree, because Process
        // looks up levels that were never played here.
        const std::uint32_t key =
            Detail::LineKey(levels[0], levels[1], levels[2], levels[3], EmptyCell);
        assert((!seen[key] || outcomes[key] == outcome) && "the key decides the outcome");
        seen[key] = true;
        outcomes[key] = outcome;
    }
    return outcomes;
}

// The cells of each line of a direction by rank, as CellIndex values: [direction][line][rank].
using LineCells = std::array<std::array<std::array<std::uint8_t, 4>, 4>, 5>;

constexpr LineCells BuildLineCells() {
    LineCells cells{};
    for (std::size_t d = 0; d < cells.size(); ++d) {
        for (std::int32_t line = 0; line < 4; ++line) {
            for (std::int32_t rank = 0; rank < 4; ++rank) {
                Position cell{rank, line};
                switch (static_cast<Directions>(d)) {
                    case Directions::Right:
                        cell = {3 - rank, line};
                        break;
                    case Directions::Top:
                        cell = {line, 3 - rank};
                        break;
                    case Directions::Bottom:
                        cell = {line, rank};
                        break;
                    case Directions::Left:
                    case Directions::Unknown:
                        break;
                }
                cells[d][static_cast<std::size_t>(line)][static_cast<std::size_t>(rank)] =
                    static_cast<std::uint8_t>(CellIndex(cell));
            }
        }
    }
    return cells;
}

constexpr LineCells LineCellTable = BuildLineCells();

}  // namespace

const std::array<Position, DirectionProcessor::CellCount>& DirectionProcessor::Traversal(
    Directions direction) {
    const auto index = static_cast<std::size_t>(direction);
    // A direction outside the table gets the first order instead of reading past the end.
    return TraversalTable[index < TraversalTable.size() ? index : 0];
}

DirectionProcessor::Records DirectionProcessor::Process(const Field& field,
                                                        Directions direction) const {
    // Checked before LevelsOf, which would quietly cut or pad a field of another size. The caller
    // gets no records at all then.
    if (field.SizeX() != BoardSize || field.SizeY() != BoardSize) {
        Engine::Log::Error("[DirectionProcessor.Process] The solver serves a 4 x 4 board, not " +
                           std::to_string(field.SizeX()) + " x " + std::to_string(field.SizeY()));
        return {};
    }
    return Process(LevelsOf(field), direction);
}

DirectionProcessor::Records DirectionProcessor::Process(const BoardLevels& levels,
                                                        Directions direction) const {
    Records records;
    const auto d = static_cast<std::size_t>(direction);
    if (direction == Directions::Unknown || d >= LineCellTable.size()) {
        // No wall to slide towards: every item stays.
        for (std::size_t cell = 0; cell < levels.size(); ++cell) {
            if (levels[cell] != EmptyCell) {
                records.PushBack(Item(Cells(CellAt(cell)), CellAt(cell), InfoTypes::Static,
                                      levels[cell], levels[cell]));
            }
        }
        return records;
    }

    // Built on the first swipe that gets this far and kept for all later ones.
    static const Detail::LineOutcomes outcomes = BuildLineOutcomes();
    // Per final cell, the cell of the item that ends there and of the one merged into it.
    std::array<std::uint8_t, CellCount> kept;
    // Neither array is initialised: an entry holds a value only where the cell's bit in occupied
    // is set.
    std::array<std::uint8_t, CellCount> merged;
    std::uint32_t occupied = 0;
    for (const auto& line : LineCellTable[d]) {
        const Detail::LineOutcome& outcome = outcomes[Detail::LineKey(
            levels[line[0]], levels[line[1]], levels[line[2]], levels[line[3]], EmptyCell)];
        for (std::size_t k = 0; k < outcome.count; ++k) {
            const std::uint8_t cell = line[k];
            // Outcomes speak in ranks, and line turns them into cells. Take a swipe to the right
            // with equal items at (1, 0) and (2, 0): the line is 12, 8, 4, 0, the outcome keeps
            // rank 1 and merges rank 2, so cell 12 gets kept 8 and merged 4.
            kept[cell] = line[outcome.kept[k]];
            // NoRank is carried over as it is, since it is no index into the line.
            merged[cell] =
                outcome.merged[k] == Detail::NoRank ? Detail::NoRank : line[outcome.merged[k]];
            occupied |= 1u << cell;
        }
    }

    // In the order of the final cells, x outer, y inner: the order of CellIndex.
    while (occupied != 0) {
        // Takes the lowest set bit, and the next line clears it: from binary 1100 comes cell 2,
        // and 1000 is left for cell 3.
        const auto cell = static_cast<std::size_t>(std::countr_zero(occupied));
        occupied &= occupied - 1;
        const Position to = CellAt(cell);
        const Position from = CellAt(kept[cell]);
        const std::int32_t level = levels[kept[cell]];
        if (merged[cell] != Detail::NoRank) {
            // The new level is not capped here, as the solver does not know how many levels there
            // are; ApplyTurn caps it.
            records.PushBack(
                Item(Cells(from, CellAt(merged[cell])), to, InfoTypes::Merge, level, level + 1));
        } else {
            // Static means an unmerged item that stayed in its cell. A merge is reported as Merge
            // even if the kept item never moved.
            records.PushBack(Item(Cells(from), to, from == to ? InfoTypes::Static : InfoTypes::Move,
                                  level, level));
        }
    }
    return records;
}

}  // namespace Game::Mechanics
