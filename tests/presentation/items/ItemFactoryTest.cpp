/*
 * Checks how the item factory pools its items and slides them over a field. Items come from a
 * template that stays hidden and uninitialised; each is placed on its cell at level 0, hidden when
 * given back and handed out again before another is made. The slide test puts a field on the same
 * grid and factory and runs the acts frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/Field.h"
#include "board/ItemsProvider.h"
#include "engine/core/Log.h"
#include "presentation/items/ItemFactory.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestItem.h"

namespace {

using Frame::Act;
using Game::Mechanics::Item;
using Game::Mechanics::ItemFactory;
using Game::Mechanics::Position;
using States = Game::Mechanics::IItem::States;

class ItemFactoryTest : public Support::EngineTest {
protected:
    ItemFactoryTest() : mTemplate(TestItem::Build(TestItem::Atlas())) { SetFrameDelta(0.02f); }

    Game::Providers::ItemsProvider mCatalogue;
    Support::Board::FakeGrid mGrid;
    Item* mTemplate;
    // Members are built in the order they are declared, so the template, grid and catalogue must
    // stay above the factory that takes them.
    ItemFactory mFactory{*mTemplate, mGrid, mCatalogue};
};

TEST_F(ItemFactoryTest, CreatesAtTheCellAndReusesWhatComesBack) {
    Item* first = mFactory.Create({2, 1});
    ASSERT_NE(first, mTemplate);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->WorldPosition(), (Engine::Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(first->Level(), 0);
    EXPECT_EQ(TestItem::SpriteName(first->SpriteItem), "Items_000");
    // The template stays as it is.
    EXPECT_FALSE(mTemplate->GetGameObject().ActiveSelf());
    EXPECT_FALSE(mTemplate->IsInitialized());

    // A level other than 0 shows that reuse resets the item: it has to come back at level 0 with
    // the first sprite.
    first->SetLevel(7);
    mFactory.Delete(first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(mFactory.LiveCount(), 0u);
    EXPECT_EQ(mFactory.PooledCount(), 1u);

    Item* again = mFactory.Create({0, 3});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->WorldPosition(), (Engine::Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(again->Level(), 0);
    EXPECT_EQ(TestItem::SpriteName(again->SpriteItem), "Items_000");

    // The only pooled item is in use again, so this call has to make a new one.
    Item* second = mFactory.Create({1, 1});
    EXPECT_NE(second, first);
    EXPECT_EQ(mFactory.LiveCount(), 2u);
    EXPECT_EQ(mFactory.PooledCount(), 0u);
}

TEST_F(ItemFactoryTest, AnItemGoesBackOnce) {
    Item* item = mFactory.Create({0, 0});
    mFactory.Delete(item);
    Engine::LogCapture log;
    // In a debug build the second Delete runs in a child process that must die; otherwise it runs
    // here, on this factory's own pool.
    EXPECT_DEBUG_DEATH(mFactory.Delete(item), "once");
    // Wherever the check does not stop the program, the pool still holds the item once.
    EXPECT_EQ(mFactory.PooledCount(), 1u);
    // One call takes the pooled item and the other finds the pool empty. An item stored twice
    // would come back from both.
    EXPECT_NE(mFactory.Create({0, 0}), mFactory.Create({1, 0}));
}

TEST_F(ItemFactoryTest, SlidesItemsBetweenCells) {
    Game::Mechanics::Field field(mGrid, mFactory);
    Item* item = static_cast<Item*>(field.CreateItem({0, 2}));
    const auto forward =
        mFactory.MoveItem(field, {0, 2}, {3, 2}, 0.6f, Frame::Easings::Ease::EaseInCubic,
                          ItemFactory::Flows::Forward);
    Act::Run(forward);
    // Ten frames are 0.2 s of the 0.6 s, so the item must be between its cells.
    Step(10);
    EXPECT_GT(item->WorldPosition().x, 0.0f);
    EXPECT_LT(item->WorldPosition().x, 3.0f);
    while (!forward->IsDone()) {
        Step();
    }
    EXPECT_NEAR(item->WorldPosition().x, 3.0f, 0.01f);

    // The forward slide moved the item but not its entry in the field, so {0, 2} still finds it
    // for the way back.
    const auto backward =
        mFactory.MoveItem(field, {0, 2}, {3, 2}, 0.6f, Frame::Easings::Ease::EaseInCubic,
                          ItemFactory::Flows::Backward);
    Act::Run(backward);
    while (!backward->IsDone()) {
        Step();
    }
    EXPECT_EQ(item->WorldPosition(), (Engine::Vector3{0.0f, 2.0f, 0.0f}));
}

}  // namespace
