#include "board/DirectionProcessor.h"

#include <algorithm>
#include <optional>
#include <string>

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
    sort(all[static_cast<std::size_t>(Directions::Left)], [](Position a, Position b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    sort(all[static_cast<std::size_t>(Directions::Right)], [](Position a, Position b) {
        return a.y != b.y ? a.y < b.y : a.x > b.x;
    });
    sort(all[static_cast<std::size_t>(Directions::Top)], [](Position a, Position b) {
        return a.x != b.x ? a.x > b.x : a.y > b.y;
    });
    sort(all[static_cast<std::size_t>(Directions::Bottom)], [](Position a, Position b) {
        return a.x != b.x ? a.x > b.x : a.y < b.y;
    });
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

const std::array<Position, DirectionProcessor::CellCount>& DirectionProcessor::Traversal(
    Directions direction) {
    const auto index = static_cast<std::size_t>(direction);
    return TraversalTable[index < TraversalTable.size() ? index : 0];
}

std::vector<DirectionProcessor::Item> DirectionProcessor::Process(const Field& field,
                                                                  Directions direction) const {
    if (field.SizeX() != BoardSize || field.SizeY() != BoardSize) {
        Engine::Log::Error("[DirectionProcessor.Process] The solver serves a 4 x 4 board, not " +
                           std::to_string(field.SizeX()) + " x " + std::to_string(field.SizeY()));
        return {};
    }

    std::array<std::optional<Node>, CellCount> nodes;
    Board board;
    std::size_t count = 0;
    for (std::int32_t x = 0; x < BoardSize; ++x) {
        for (std::int32_t y = 0; y < BoardSize; ++y) {
            if (const IItem* item = field.GetItem(x, y)) {
                Node& node = nodes[count++].emplace(Position{x, y}, item->Level());
                board.Set({x, y}, &node);
            }
        }
    }

    const MergeMorpher merge;
    const MoveMorpher move;
    const std::array<const IMorpher*, 2> morphers{&merge, &move};
    const auto& traversal = Traversal(direction);
    int total = 0;
    do {
        total = 0;
        for (const Position position : traversal) {
            for (const IMorpher* morpher : morphers) {
                // Read again for each rule: a node the merge removed is not seen by the move.
                total += morpher->Morph(direction, board, board.At(position));
            }
        }
    } while (total != 0);

    std::vector<Item> records;
    records.reserve(count);
    for (std::int32_t x = 0; x < BoardSize; ++x) {
        for (std::int32_t y = 0; y < BoardSize; ++y) {
            if (const Node* node = board.At({x, y})) {
                const InfoTypes type = node->WasMerged()  ? InfoTypes::Merge
                                       : node->WasMoved() ? InfoTypes::Move
                                                          : InfoTypes::Static;
                records.emplace_back(*node, type);
            }
        }
    }
    return records;
}

}  // namespace Game::Mechanics
