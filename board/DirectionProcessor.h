#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "board/BoardLevels.h"
#include "board/BoardSize.h"
#include "board/Position.h"

namespace Game::Mechanics {

class Field;

// The move and merge solver. From the board and a swipe it works out where every item ends up
// and which pairs merge, on a private board of nodes, and returns one record per item of the
// resulting board. It reads the field only and keeps nothing between calls.
//
// The rules are applied literally, cell by cell and pass by pass, because the records drive
// the animations: in each pass every cell of the traversal is visited from the wall outwards,
// first by the merge rule and then by the move rule, and passes repeat until one changes
// nothing. A node slides at most one cell per pass; a node that received a merge takes part in
// no other merge of the swipe; merges compare the levels from before the swipe. The solver
// serves a 4 × 4 board only.
class DirectionProcessor {
public:
    static constexpr std::int32_t BoardSize = Mechanics::BoardSize;
    static constexpr std::int32_t CellCount = BoardCellCount;

    enum class InfoTypes : std::int32_t { Static = 0, Move = 1, Merge = 2 };

    // The start cells of an item: one, or after a merge two, first the cell of the item that
    // received the merge and then that of the item merged into it.
    class Cells {
    public:
        Cells() = default;
        explicit Cells(Position position) : mCells{position, Position{}}, mCount(1) {}
        Cells(Position first, Position second) : mCells{first, second}, mCount(2) {}

        std::size_t size() const { return mCount; }
        Position operator[](std::size_t index) const {
            assert(index < mCount && "a start cell past the end");
            return mCells[index];
        }
        Position Front() const { return (*this)[0]; }
        Position Back() const { return (*this)[mCount - 1]; }
        std::span<const Position> AsSpan() const { return {mCells.data(), mCount}; }
        friend bool operator==(const Cells& a, const Cells& b) {
            return a.mCount == b.mCount && a.mCells[0] == b.mCells[0] &&
                   (a.mCount < 2 || a.mCells[1] == b.mCells[1]);
        }

    private:
        std::array<Position, 2> mCells{};
        std::uint32_t mCount = 0;
    };

    class Board;

    // One item on the solver's board.
    class Node {
    public:
        // The position is copied into both the start cells and the current cell.
        Node(Position position, std::int32_t level)
            : FromCells(position), ToCell(position), LevelFrom(level), LevelTo(level) {}

        Cells FromCells;
        Position ToCell;
        std::int32_t LevelFrom;
        std::int32_t LevelTo;

        bool WasMerged() const { return FromCells.size() == 2; }
        bool WasMoved() const { return FromCells.size() == 1 && !(FromCells.Front() == ToCell); }
        bool WasStatic() const { return FromCells.size() == 1 && FromCells.Front() == ToCell; }

        // The node (or none) in the neighbouring cell towards the wall; false at the board's
        // edge on that side, and for Unknown.
        bool TryGetRelative(Directions direction, const Board& board, Node*& relative) const;
        // Merges this node into mergeTo, the neighbour nearer the wall.
        bool Merge(Directions direction, Board& board, Node* mergeTo);
        // Slides one cell towards the wall.
        bool Move(Directions direction, Board& board);
    };

    // The private board: [x, y] of nodes, none for an empty cell.
    class Board {
    public:
        // Every cell empty.
        Board() : mCells{} {}
        // Cells left unset, for a caller that sets every one of them itself.
        struct Unset {};
        explicit Board(Unset) {}

        std::int32_t SizeX() const { return BoardSize; }
        std::int32_t SizeY() const { return BoardSize; }
        Node* At(Position position) const { return mCells[Index(position)]; }
        void Set(Position position, Node* node) { mCells[Index(position)] = node; }

    private:
        static std::size_t Index(Position position) {
            assert(position.x >= 0 && position.x < BoardSize && position.y >= 0 &&
                   position.y < BoardSize && "a cell outside the solver's board");
            return static_cast<std::size_t>(position.x * BoardSize + position.y);
        }

        std::array<Node*, CellCount> mCells;
    };

    // One rule applied to one node: 1 when it changed the board, else 0.
    class IMorpher {
    public:
        virtual ~IMorpher() = default;
        virtual int Morph(Directions direction, Board& board, Node* node) const = 0;
    };

    class MergeMorpher final : public IMorpher {
    public:
        int Morph(Directions direction, Board& board, Node* node) const override;
    };

    class MoveMorpher final : public IMorpher {
    public:
        int Morph(Directions direction, Board& board, Node* node) const override;
    };

    // One result record; immutable once built.
    class Item {
    public:
        Item() = default;
        Item(Cells from, Position to, InfoTypes type, std::int32_t levelFrom, std::int32_t levelTo)
            : mFrom(from), mTo(to), mType(type), mLevelFrom(levelFrom), mLevelTo(levelTo) {}
        Item(const Node& node, InfoTypes type)
            : mFrom(node.FromCells),
              mTo(node.ToCell),
              mType(type),
              mLevelFrom(node.LevelFrom),
              mLevelTo(node.LevelTo) {}

        std::span<const Position> From() const { return mFrom.AsSpan(); }
        const Cells& FromCells() const { return mFrom; }
        Position To() const { return mTo; }
        InfoTypes Type() const { return mType; }
        std::int32_t LevelFrom() const { return mLevelFrom; }
        std::int32_t LevelTo() const { return mLevelTo; }

    private:
        Cells mFrom;
        Position mTo;
        InfoTypes mType = InfoTypes::Static;
        std::int32_t mLevelFrom = 0;
        std::int32_t mLevelTo = 0;
    };

    // The records of one call, at most one per cell: kept in place, so a call allocates nothing.
    // The room past the last record is left unset: clearing it would cost more than the solving.
    class Records {
    public:
        Records() {}

        std::size_t size() const { return mCount; }
        bool empty() const { return mCount == 0; }
        const Item& operator[](std::size_t index) const {
            assert(index < mCount && "a record past the end");
            return mItems[index];
        }
        const Item* begin() const { return mItems; }
        const Item* end() const { return mItems + mCount; }
        void PushBack(const Item& item) {
            assert(mCount < CellCount && "more records than cells");
            new (&mItems[mCount++]) Item(item);
        }

    private:
        static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);
        union {
            Item mItems[CellCount];
        };
        std::size_t mCount = 0;
    };

    // One record per item of the resulting board, in the order of the final cells, x outer,
    // y inner. A field that is not 4 × 4 is refused with an error line and no records.
    Records Process(const Field& field, Directions direction) const;
    // The same on a board of levels (EmptyCell for an empty cell).
    Records Process(const BoardLevels& levels, Directions direction) const;

    // The order in which a pass visits the cells: within each line the cell nearest the wall
    // the items slide towards comes first. Unknown keeps the row-by-row order.
    static const std::array<Position, CellCount>& Traversal(Directions direction);
};

}  // namespace Game::Mechanics
