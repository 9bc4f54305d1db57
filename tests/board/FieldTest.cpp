/*
 * Checks a single Field and the Primary and Secondary pair in Fields against a fake grid and a
 * fake item factory. Boards are drawn as text through Fill, then queried for moves, top item,
 * random empty cells and scan order. Later tests follow item pointers: a move into Secondary
 * shares the pointer, Exchange swaps the two roles, Clear drops references and Delete hands items
 * back to the factory. The factory's live and pooled counts are what expose a leak or a double
 * return.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/Field.h"
#include "board/Fields.h"
#include "engine/core/Random.h"
#include "tests/support/BoardFakes.h"

namespace {

using Game::Mechanics::Field;
using Game::Mechanics::Fields;
using Game::Mechanics::IItem;
using Game::Mechanics::Position;
using Support::Board::Fill;
using Support::Board::Levels;

class FieldTest : public ::testing::Test {
protected:
    FieldTest() : mFactory(mGrid), mFields(mGrid, mFactory) { Engine::Random::Seed(7); }

    Field& Primary() { return mFields.Primary(); }
    Field& Secondary() { return mFields.Secondary(); }

    // The order matters, since C++ initialises members in declaration order: mFactory takes mGrid,
    // and mFields takes both.
    Support::Board::FakeGrid mGrid;
    Support::Board::FakeFactory mFactory;
    Fields mFields;
};

struct MoveCase {
    const char* name;
    // Top row first, so on a 4x4 board the string at index r is y = 3 - r and the character index
    // is x; '.' is an empty cell, and 'a' and 'b' follow '9' as levels 10 and 11.
    std::vector<std::string> rows;
    bool available;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldMoveTest : public FieldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FieldMoveTest, IsMoveAvailable) {
    Fill(Primary(), GetParam().rows);
    EXPECT_EQ(Primary().IsMoveAvailable(), GetParam().available);
}

// A full board has a move only if two neighbouring cells match: 1033 ends in the pair (2, 0), (3,
// 0), and 0127 over 4567 stacks two 7s at x = 3. Pairs at the edges fail a scan that stops one
// column or row short. An empty cell alone is enough, even with no items at all.
INSTANTIATE_TEST_SUITE_P(
    Boards, FieldMoveTest,
    ::testing::Values(
        MoveCase{"FullWithoutEqualNeighbours", {"0123", "4567", "89ab", "1032"}, false},
        MoveCase{"HorizontalPairInTheLastColumns", {"0123", "4567", "89ab", "1033"}, true},
        MoveCase{"VerticalPairInTheTopRows", {"0127", "4567", "89ab", "1032"}, true},
        MoveCase{"VerticalPairInTheBottomRows", {"0123", "4567", "89ab", "8032"}, true},
        MoveCase{"OneEmptyCell", {"0123", "4567", "89.b", "1032"}, true},
        MoveCase{"Empty", {"....", "....", "....", "...."}, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(FieldTest, TopItemTiesGoToTheFirstInScanOrder) {
    Fill(Primary(), {".5..", "....", "..5.", ".5.1"});
    // (1, 0), (1, 3) and (2, 1) share the top level: the lowest x wins, then the lowest y.
    EXPECT_EQ(Primary().GetTopItem(), Primary().GetItem(1, 0));
    EXPECT_EQ(Primary().GetItemLevel(), 5);

    // With (1, 0) gone, (1, 3) beats (2, 1) on x; a strictly higher level then wins whatever its
    // place.
    Primary().DeleteItem(1, 0);
    EXPECT_EQ(Primary().GetTopItem(), Primary().GetItem(1, 3));
    Primary().GetItem(2, 1)->SetLevel(6);
    EXPECT_EQ(Primary().GetTopItem(), Primary().GetItem(2, 1));
}

TEST_F(FieldTest, EmptyBoardHasNoTopItem) {
    EXPECT_EQ(Primary().GetTopItem(), nullptr);
    EXPECT_EQ(Primary().GetItemLevel(), 0);
}

TEST_F(FieldTest, RandomEmptyCell) {
    Fill(Primary(), {"0123", "1230", "2301", "3012"});
    EXPECT_FALSE(Primary().GetPositionRandomEmpty().has_value());

    Primary().DeleteItem(2, 1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Primary().GetPositionRandomEmpty(), Position(2, 1));
    }

    // On an empty board every cell comes up.
    Primary().Delete();
    std::set<std::pair<int, int>> seen;
    // A given cell is missed by 400 even draws with chance (15/16)^400, about 6e-12, so seeing all
    // 16 does not hang on a lucky seed.
    for (int i = 0; i < 400; ++i) {
        const auto cell = Primary().GetPositionRandomEmpty();
        ASSERT_TRUE(cell.has_value());
        seen.insert({cell->x, cell->y});
    }
    EXPECT_EQ(seen.size(), 16u);
}

TEST_F(FieldTest, PositionsComeInScanOrder) {
    Fill(Primary(), {"1...", "....", "...1", ".1.."});
    EXPECT_EQ(Primary().GetItemsPositions(), (std::vector<Position>{{0, 3}, {1, 0}, {3, 1}}));
    const auto all = Primary().GetPositions();
    ASSERT_EQ(all.size(), 16u);
    // The index is 4 * x + y: y runs fastest, so entry 4 is the first cell of the second column.
    EXPECT_EQ(all[1], Position(0, 1));
    EXPECT_EQ(all[4], Position(1, 0));
}

TEST_F(FieldTest, StatesAndCreation) {
    auto* item = static_cast<Support::Board::FakeItem*>(Primary().CreateItem({1, 2}));
    EXPECT_EQ(item->WorldPosition(), (Engine::Vector3{1.0f, 2.0f, 0.0f}));
    Primary().SetItemState({1, 2}, 4, IItem::States::MergeOut);
    EXPECT_EQ(item->Level(), 4);
    EXPECT_EQ(item->Played, std::vector<IItem::States>{IItem::States::MergeOut});
    // Nothing for an empty cell.
    Primary().SetItemState({0, 0}, IItem::States::Appear);
    Primary().SetItemState({0, 0}, 3, IItem::States::Appear);
    EXPECT_FALSE(Primary().HasItem(0, 0));

    // Shown at another cell's place, stored in this one.
    auto* back = static_cast<Support::Board::FakeItem*>(
        Primary().CreateItem({3, 3}, {1, 2}, 2, IItem::States::UndoMergeIn));
    EXPECT_EQ(Primary().GetItem(3, 3), back);
    EXPECT_EQ(back->WorldPosition(), (Engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(back->Level(), 2);
    EXPECT_EQ(back->Played, std::vector<IItem::States>{IItem::States::UndoMergeIn});

    Primary().SetClickableState(true, {2, 3});
    ASSERT_EQ(mGrid.Clicks.size(), 1u);
    EXPECT_TRUE(mGrid.Clicks[0].isClickable);
    EXPECT_EQ(mGrid.Clicks[0].position, Position(2, 3));
    EXPECT_EQ(Primary().GetCellPosition({3, 1}), (Engine::Vector3{3.0f, 1.0f, 0.0f}));
}

TEST_F(FieldTest, MoveToSecondaryCopiesTheReference) {
    Fill(Primary(), {"....", ".2..", "....", "...."});
    IItem* item = Primary().GetItem(1, 2);
    mFields.MoveToSecondary({1, 2}, {1, 2});
    EXPECT_EQ(Secondary().GetItem(1, 2), item);
    EXPECT_EQ(Primary().GetItem(1, 2), item);
    mFields.MoveToSecondary({1, 2}, {0, 0});
    EXPECT_EQ(Secondary().GetItem(0, 0), item);

    // The address taken before Exchange names Secondary afterwards, so a kept reference to Primary
    // goes stale and has to be fetched again.
    Field* before = &Primary();
    mFields.Exchange();
    EXPECT_EQ(&Secondary(), before);
    EXPECT_EQ(Primary().GetItem(0, 0), item);
}

TEST_F(FieldTest, ClearKeepsItemsAndDeleteReturnsThemOnce) {
    Fill(Primary(), {"1.2.", "....", "3...", "..45"});
    for (const Position p : Primary().GetItemsPositions()) {
        mFields.MoveToSecondary(p, p);
    }
    // One item only in Secondary, as an undo would leave it.
    IItem* only = Secondary().CreateItem({3, 3});
    // The five filled cells are shared by both fields and count once; the item at (3, 3) is the
    // sixth.
    ASSERT_EQ(mFactory.LiveCount(), 6u);

    Secondary().Clear();
    EXPECT_TRUE(Secondary().GetItemsPositions().empty());
    EXPECT_EQ(mFactory.LiveCount(), 6u);

    for (const Position p : Primary().GetItemsPositions()) {
        mFields.MoveToSecondary(p, p);
    }
    Secondary().SetItem({3, 3}, only);
    // Five items sit in both fields here, so a Delete that walked the fields independently would
    // return them twice.
    mFields.Delete();
    EXPECT_EQ(mFactory.LiveCount(), 0u);
    EXPECT_EQ(mFactory.PooledCount(), 6u);
    EXPECT_EQ(mFactory.BadDeletes, 0);
    EXPECT_TRUE(Primary().GetItemsPositions().empty());
    EXPECT_TRUE(Secondary().GetItemsPositions().empty());
}

}  // namespace
