/*
 * Checks that a pool hands out copies of a template component, takes them back by deactivating
 * them, and hands the same object out again later. Each test starts with its own pool, an inactive
 * template and a parent moved away from the origin. Create places an instance in world or local
 * space, and Destroy only makes it ready for the next Create, so state stored in the component
 * survives the round trip.
 */
#include "framework/utils/ObjectPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Platform::Utils::ObjectPool;
using Platform::Utils::ObjectPoolSpace;

struct Item : Engine::Component {
    int level = 0;
};

class ObjectPoolTest : public Support::EngineTest {
protected:
    ObjectPoolTest() {
        mTemplate = Engine::GameObject::Create("Item")->AddComponent<Item>();
        mTemplate->GetGameObject().SetActive(false);
        mGrid = Engine::GameObject::Create("Grid");
        // The offset tells the two spaces apart: under this parent, world x = 12 is local x = 2,
        // and local x = 2 is world x = 12.
        mGrid->GetTransform().SetLocalPosition({10.0f, 0.0f});
    }

    Item* mTemplate = nullptr;
    Engine::GameObject* mGrid = nullptr;
    ObjectPool<Item> mPool;
};

TEST_F(ObjectPoolTest, CreateCopiesTheTemplateUnderTheParentAtTheGivenPlace) {
    Item* world = mPool.Create(mTemplate, Engine::Vector3{12.0f, 1.0f}, 90.0f, mGrid);
    Item* local = mPool.Create(mTemplate, Engine::Vector3{2.0f, 1.0f}, std::nullopt, mGrid,
                               ObjectPoolSpace::Local);
    ASSERT_NE(world, local);
    EXPECT_NE(world, mTemplate);
    EXPECT_EQ(world->GetGameObject().Parent(), mGrid);
    EXPECT_TRUE(world->GetGameObject().ActiveSelf());
    EXPECT_EQ(world->GetTransform().LocalPosition(), (Engine::Vector3{2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(world->GetTransform().RotationZ(), 90.0f);
    EXPECT_EQ(local->GetTransform().Position(), (Engine::Vector3{12.0f, 1.0f}));
    EXPECT_FALSE(mTemplate->GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, ReleasedInstanceIsReusedAsItWasButActiveAndPlacedAgain) {
    Item* item = mPool.Create(mTemplate, Engine::Vector3{11.0f, 0.0f}, std::nullopt, mGrid);
    item->level = 5;
    mPool.Destroy(item);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    auto* other = Engine::GameObject::Create("Other");
    // Create needs no template while a released instance is waiting. With nothing released, the
    // same null template makes it throw.
    Item* again = mPool.Create(nullptr, Engine::Vector3{3.0f, 0.0f}, std::nullopt, other);
    EXPECT_EQ(again, item);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->GetGameObject().Parent(), other);
    EXPECT_EQ(again->GetTransform().Position(), (Engine::Vector3{3.0f, 0.0f}));
    EXPECT_EQ(again->level, 5);  // nothing else is reset
}

TEST_F(ObjectPoolTest, NoTemplateAndNothingReleasedIsLoggedAndFails) {
    Engine::LogCapture log;
    EXPECT_THROW(mPool.Create(nullptr), std::invalid_argument);
    // The failure is reported twice over: one line in the error log, and the exception for the
    // caller.
    EXPECT_EQ(log.CountContaining("Prefab not found"), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
