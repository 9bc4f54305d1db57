/*
 * Checks that equal board positions compare and hash alike, that swapping x and y gives a
 * different position, and that a 4 by 4 grid of them fills an unordered_set with 16 entries.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "board/Position.h"

namespace {

using Game::Mechanics::Position;

TEST(PositionTest, EqualityAndHashFollowBothCoordinates) {
    const Position a(1, 2);
    EXPECT_EQ(a, Position(1, 2));
    EXPECT_EQ(std::hash<Position>{}(a), std::hash<Position>{}(Position(1, 2)));
    EXPECT_NE(a, Position(2, 1));

    std::unordered_set<Position> cells;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            cells.insert(Position(x, y));
        }
    }
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells.count(Position(3, 0)), 1u);
}

}  // namespace
