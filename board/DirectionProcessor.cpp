#include "board/DirectionProcessor.h"

#include <algorithm>
#include <bit>
#include <new>
#include <string>
#include <type_traits>

#include "board/Field.h"
#include "engine/core/Log.h"

namespace Game::Mechanics {
namespace {

using Traversals = std::array<std::array<Position, DirectionProcessor::CellCount>, 5>;

// Row by row, then sorted by the direction's two keys.
constexpr Traversals BuildTraversals() {
    std::array<Position, DirectionProcessor::CellCount> rows{};
    for (std::int32_t y = 0; y < DirectionProcessor::BoardSize; ++y) {
        for (std::int32_t x = 0; x < DirectionProcessor::BoardSize; ++x) {
            rows[static_cast<std::size_t>(y * DirectionProcessor::BoardSize + x)] = {x, y};
        }
    }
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
    switch (direction) {
        case Directions::Left:
            neighbour = {cell.x - 1, cell.y};
            return cell.x > 0;
        case Directions::Right:
            neighbour = {cell.x + 1, cell.y};
            return cell.x < board.SizeX() - 1;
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
    relative = board.At(neighbour);
    return true;
}

bool DirectionProcessor::Node::Merge(Directions direction, Board& board, Node* mergeTo) {
    static_cast<void>(direction);
    if (mergeTo == nullptr || mergeTo->WasMerged() || WasMerged() ||
        mergeTo->LevelFrom != LevelFrom) {
        return false;
    }
    mergeTo->FromCells = Cells(mergeTo->FromCells.Front(), FromCells.Back());
    mergeTo->LevelTo = mergeTo->LevelFrom + 1;
    assert(board.At(ToCell) == this && "a node stands where it says it is");
    board.Set(ToCell, nullptr);
    return true;
}

bool DirectionProcessor::Node::Move(Directions direction, Board& board) {
    Position next;
    if (!Neighbour(ToCell, direction, board, next)) {
        return false;
    }
    assert(board.At(ToCell) == this && "a node stands where it says it is");
    board.Set(ToCell, nullptr);
    ToCell = next;
    board.Set(ToCell, this);
    return true;
}

// ---- Morphers ---------------------------------------------------------------------------------

int DirectionProcessor::MergeMorpher::Morph(Directions direction, Board& board, Node* node) const {
    Node* relative = nullptr;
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

// ---- Process ----------------------------------------------------------------------------------

namespace {

// Room for the nodes of one call, left uninitialised until a node is placed in it: the nodes
// are plain values, and clearing the room on every call would cost more than the solving.
struct NodeStore {
    NodeStore() {}
    union {
        DirectionProcessor::Node nodes[DirectionProcessor::CellCount];
    };
};
static_assert(std::is_trivially_destructible_v<DirectionProcessor::Node>);

// The ranks in the traversal of the cells at the wall: no rule changes anything there.
template <Directions D>
constexpr std::uint32_t WallRanks() {
    const auto& traversal = TraversalTable[static_cast<std::size_t>(D)];
    std::uint32_t ranks = 0;
    for (std::size_t rank = 0; rank < traversal.size(); ++rank) {
        const Position cell = traversal[rank];
        const bool atWall =
            (D == Directions::Left && cell.x == 0) ||
            (D == Directions::Right && cell.x == DirectionProcessor::BoardSize - 1) ||
            (D == Directions::Top && cell.y == DirectionProcessor::BoardSize - 1) ||
            (D == Directions::Bottom && cell.y == 0) || D == Directions::Unknown;
        ranks |= static_cast<std::uint32_t>(atWall) << rank;
    }
    return ranks;
}

// The passes over the traversal until one changes nothing. One copy per direction, flattened,
// so that the rules are inlined here and their neighbour steps fold into constants.
template <Directions D>
[[gnu::flatten]] void RunPasses(DirectionProcessor::Board& board) {
    // The rules in their order, called on the final classes, so the calls are direct.
    const DirectionProcessor::MergeMorpher merge;
    const DirectionProcessor::MoveMorpher move;
    constexpr const auto& traversal = TraversalTable[static_cast<std::size_t>(D)];
    int total = 0;
    do {
        // A visit to an empty cell, or to one at the wall, changes nothing, so the pass visits
        // the others only. Which cells ahead are occupied is known when the pass begins: the
        // rules only ever fill the cell nearer the wall, which the pass has visited already.
        std::uint32_t ahead = 0;
        for (std::size_t rank = 0; rank < traversal.size(); ++rank) {
            ahead |= static_cast<std::uint32_t>(board.At(traversal[rank]) != nullptr) << rank;
        }
        ahead &= ~WallRanks<D>();
        total = 0;
        while (ahead != 0) {
            const Position position = traversal[static_cast<std::size_t>(std::countr_zero(ahead))];
            ahead &= ahead - 1;
            assert(board.At(position) != nullptr && "a cell ahead keeps its node");
            // Read again for each rule: a node the merge removed is not seen by the move.
            total += merge.Morph(D, board, board.At(position));
            total += move.Morph(D, board, board.At(position));
        }
    } while (total != 0);
}

}  // namespace

const std::array<Position, DirectionProcessor::CellCount>& DirectionProcessor::Traversal(
    Directions direction) {
    const auto index = static_cast<std::size_t>(direction);
    return TraversalTable[index < TraversalTable.size() ? index : 0];
}

DirectionProcessor::Records DirectionProcessor::Process(const Field& field,
                                                        Directions direction) const {
    if (field.SizeX() != BoardSize || field.SizeY() != BoardSize) {
        Engine::Log::Error("[DirectionProcessor.Process] The solver serves a 4 x 4 board, not " +
                           std::to_string(field.SizeX()) + " x " + std::to_string(field.SizeY()));
        return {};
    }

    NodeStore nodes;
    // Every cell is set below.
    Board board{Board::Unset{}};
    std::size_t count = 0;
    for (std::int32_t x = 0; x < BoardSize; ++x) {
        for (std::int32_t y = 0; y < BoardSize; ++y) {
            Node* node = nullptr;
            if (const IItem* item = field.GetItem(x, y)) {
                node = new (&nodes.nodes[count++]) Node(Position{x, y}, item->Level());
            }
            board.Set({x, y}, node);
        }
    }

    switch (direction) {
        case Directions::Left:
            RunPasses<Directions::Left>(board);
            break;
        case Directions::Right:
            RunPasses<Directions::Right>(board);
            break;
        case Directions::Top:
            RunPasses<Directions::Top>(board);
            break;
        case Directions::Bottom:
            RunPasses<Directions::Bottom>(board);
            break;
        case Directions::Unknown:
            RunPasses<Directions::Unknown>(board);
            break;
    }

    Records records;
    for (std::int32_t x = 0; x < BoardSize; ++x) {
        for (std::int32_t y = 0; y < BoardSize; ++y) {
            if (const Node* node = board.At({x, y})) {
                const InfoTypes type = node->WasMerged()  ? InfoTypes::Merge
                                       : node->WasMoved() ? InfoTypes::Move
                                                          : InfoTypes::Static;
                records.PushBack(Item(*node, type));
            }
        }
    }
    return records;
}

}  // namespace Game::Mechanics
