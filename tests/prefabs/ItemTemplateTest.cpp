/*
 * Checks the board's item template by putting it to work: its animations, its pooling, and its
 * part in a whole turn. The fixture builds a chain in which the template and a real grid feed a
 * factory, and the factory and grid feed the pair of fields that turns work on. Tests take items
 * from the factory or fill the primary field, run an act frame by frame, and then read the
 * renderers and animators for what a player would see. A turn needs a fixed order: clear the
 * secondary field, run the act, then exchange the fields. The later tests repeat this with reduced
 * motion, a setting shared by the whole process.
 */
#include "prefabs/board/ItemTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/Fields.h"
#include "board/ItemsProvider.h"
#include "board/TransitionsFactory.h"
#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/board/CellTemplate.h"
#include "presentation/grid/Cell.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/ItemFactory.h"
#include "sequencer/Act.h"
#include "tests/support/BoardFakes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"

namespace {

using Game::Mechanics::Item;
using States = Game::Mechanics::IItem::States;

// The item template over the shipped atlas, on a real grid, in frames of 1/30 s.
class ItemTemplateTest : public Support::EngineTest {
protected:
    ItemTemplateTest() : mPrevious(Engine::Resources::Root()) {
        SetFrameDelta(1.0f / 30.0f);
        Engine::Resources::SetRoot(Support::AssetDirectory());
        mAtlas = Prefabs::Board::Atlas();
        auto* board = Engine::GameObject::Create("Board");
        auto* templates = Engine::GameObject::Create("Templates", board);
        // The templates live under an object of their own, apart from the grid, and the factory
        // and the grid work from them.
        mTemplate = Prefabs::Board::BuildItemTemplate(*templates, mAtlas);
        auto* gridObject = Engine::GameObject::Create("Grid", board);
        // The grid is moved to its place on the board before Initialize lays out its cells.
        gridObject->GetTransform().SetPosition(Prefabs::Board::Layout::GridCentre);
        mGrid = gridObject->AddComponent<Game::Mechanics::Grid>();
        mGrid->SetCellTemplate(Prefabs::Board::BuildCellTemplate(*templates, *mAtlas));
        mGrid->SetStep(Prefabs::Board::Layout::CellStep);
        mGrid->Initialize(4);
        // Built last, since the factory needs the finished template and grid, and the fields need
        // the factory.
        mFactory = std::make_unique<Game::Mechanics::ItemFactory>(*mTemplate, *mGrid, mCatalogue);
        mFields = std::make_unique<Game::Mechanics::Fields>(*mGrid, *mFactory);
    }
    ~ItemTemplateTest() override { Engine::Resources::SetRoot(mPrevious); }

    // Runs the act to its end; watch sees every frame on the way.
    void Run(const std::shared_ptr<Frame::IAct>& act, const std::function<void()>& watch = {}) {
        Frame::Act::Run(act);
        // Gives up after 600 frames, or 20 seconds of game time, so an act that never ends fails
        // the test instead of hanging it. The watcher is called after each step and so sees the
        // last frame too; an act already done when started takes no steps and is never watched.
        for (int frame = 0; frame < 600 && !act->IsDone(); ++frame) {
            Step();
            if (watch) {
                watch();
            }
        }
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(act->IsDone());
    }

    std::filesystem::path mPrevious;
    std::shared_ptr<Engine::SpriteAtlas> mAtlas;
    Game::Providers::ItemsProvider mCatalogue;
    Item* mTemplate = nullptr;
    Game::Mechanics::Grid* mGrid = nullptr;
    std::unique_ptr<Game::Mechanics::ItemFactory> mFactory;
    // Members are destroyed in reverse order, so the fields go before the factory they were built
    // on, and the factory before the catalogue. Keep the declarations in this order.
    std::unique_ptr<Game::Mechanics::Fields> mFields;
};

TEST_F(ItemTemplateTest, TheShippedAtlasHoldsEveryCatalogueSprite) {
    for (const auto& model : mCatalogue.Provide()) {
        // Pointers to the model's strings, so that one check covers all six names without copying
        // them.
        for (const auto* name : {&model.Sprite, &model.Glow, &model.GlowPrev, &model.ParticleLight,
                                 &model.ParticleVortex, &model.ParticleStar}) {
            EXPECT_NE(mAtlas->GetSprite(*name), nullptr) << *name;
        }
    }
}

TEST_F(ItemTemplateTest, EveryStateIsThereAndShort) {
    Item* item = mFactory->Create({0, 0});
    // Casts 0 to 11 to states, so it counts on the enumeration running from zero without gaps. A
    // state added after these is not covered until the bound grows.
    for (int s = 0; s < 12; ++s) {
        const auto state = static_cast<States>(s);
        const std::string name(Item::StateName(state));
        ASSERT_TRUE(item->Animator->HasState(name)) << name;
        item->Animator->Play(name);
        const auto info = item->Animator->GetCurrentAnimatorStateInfo();
        // These two are the states an item rests in, so they only have to exist. The others must
        // last 0.2 to 0.4 seconds, which is 6 to 12 frames here.
        if (state == States::Idle || state == States::Disappeared) {
            continue;
        }
        EXPECT_GE(info.length, 0.2f) << name;
        EXPECT_LE(info.length, 0.4f) << name;
    }
    for (const char* effect : {"Idle", "Star", "Vortex", "Light", "Dark"}) {
        EXPECT_TRUE(item->Particle->HasState(effect)) << effect;
    }
    for (const char* pulse : {"Hidden", "Show", "Pulsing", "Hide"}) {
        EXPECT_TRUE(item->Pulse->HasState(pulse)) << pulse;
    }
}

TEST_F(ItemTemplateTest, AppearShowsTheRelicAndDisappearHidesIt) {
    Item* item = mFactory->Create({1, 2});
    // Sets the level along with the state, so the sprite checked below must be the one for level
    // 4.
    Run(item->SetStateAct(4, States::Appear));
    Step(2);
    EXPECT_EQ(item->SpriteItem->GetSprite()->name, "Items_004");
    EXPECT_FLOAT_EQ(item->SpriteItem->GetColor().a, 1.0f);
    const float scale = item->SpriteItem->GetTransform().LocalScale().x;
    // The size on the board is the local scale times the sprite's own world size, and must match
    // the layout whatever the picture's size: a sprite 2 units wide would need scale 0.5 to fill 1
    // unit.
    EXPECT_NEAR(scale * item->SpriteItem->GetSprite()->WorldSize().x,
                Prefabs::Board::Layout::ItemSize, 0.01f);

    // Without a level, the act changes only the state and ends in Disappeared, where the item
    // stays invisible.
    Run(item->SetStateAct(States::Disappear));
    Step(2);
    EXPECT_FLOAT_EQ(item->SpriteItem->GetColor().a, 0.0f);
    EXPECT_EQ(item->Animator->GetCurrentAnimatorStateInfo().name, "Disappeared");
}

TEST_F(ItemTemplateTest, PulseFollowsItsTriggersAndRestsHidden) {
    Item* item = mFactory->Create({0, 0});
    Step();
    EXPECT_EQ(item->Pulse->GetCurrentAnimatorStateInfo().name, "Hidden");
    EXPECT_FLOAT_EQ(item->SpritePulseItem->GetColor().a, 0.0f);
    item->Pulsing(true);
    // Two thirds of a second is enough for the mark to pass through Show and settle in Pulsing,
    // and later through Hide back to Hidden.
    Step(20);
    EXPECT_EQ(item->Pulse->GetCurrentAnimatorStateInfo().name, "Pulsing");
    item->Pulsing(false);
    Step(20);
    EXPECT_EQ(item->Pulse->GetCurrentAnimatorStateInfo().name, "Hidden");

    // A pooled item comes back at rest.
    item->Pulsing(true);
    Step(20);
    // Deleted while still pulsing, on purpose: the pool has to clear the state that the last use
    // left behind.
    mFactory->Delete(item);
    // Getting the same pointer back proves that the item was reused. It then has a single frame to
    // be Hidden, not the 20 allowed for an ordinary hide.
    EXPECT_EQ(mFactory->Create({2, 2}), item);
    Step();
    EXPECT_EQ(item->Pulse->GetCurrentAnimatorStateInfo().name, "Hidden");
}

// A real turn: the grid's cells, the template's items, the slide and the pool together.
TEST_F(ItemTemplateTest, TurnOnTheRealBoard) {
    Game::Mechanics::ITransitionEvents events;

    // Rows are written from the top down while y counts up from the bottom, so the second string
    // is y = 2. The two relics of level 2 are at (0, 2) and (2, 2), and the relic of level 1 is at
    // (3, 0).
    Support::Board::Fill(mFields->Primary(), {"....", "2.2.", "....", "...1"});
    // The item nearer the wall receives the merge.
    Item* receiver = static_cast<Item*>(mFields->Primary().GetItem(2, 2));
    Item* merged = static_cast<Item*>(mFields->Primary().GetItem(0, 2));
    Step();
    Game::Mechanics::TransitionsFactory factory(*mFields, events);
    const auto turn = factory.CreateDirection(Game::Mechanics::Directions::Right);
    // The turn puts its result in the secondary field, which must be empty beforehand; Exchange
    // then makes that result the primary one.
    mFields->Secondary().Clear();
    Run(turn->Apply());
    mFields->Exchange();
    Step(30);

    const auto& primary = mFields->Primary();
    EXPECT_EQ(primary.GetItem(3, 2), receiver);
    EXPECT_EQ(receiver->Level(), 3);
    EXPECT_EQ(receiver->SpriteItem->GetSprite()->name, "Items_003");
    EXPECT_EQ(receiver->Animator->GetCurrentAnimatorStateInfo().name, "Idle");
    // Three relics, less the one merged in, plus the new one that the turn adds.
    EXPECT_EQ(primary.GetItemsPositions().size(), 3u);
    // The factory's count agrees with the board, so the merged-in item was handed back and not
    // leaked.
    EXPECT_EQ(mFactory->LiveCount(), 3u);
    for (const auto p : primary.GetItemsPositions()) {
        const Engine::Vector3 at = primary.GetItem(p)->WorldPosition();
        const Engine::Vector3 cell = mGrid->GetCellPosition(p);
        EXPECT_NEAR(at.x, cell.x, 1e-4f);
        EXPECT_NEAR(at.y, cell.y, 1e-4f);
        EXPECT_TRUE(static_cast<Item*>(primary.GetItem(p))->GetGameObject().ActiveSelf());
    }
    // The merged-in item went back to the pool, unless the new item is it again.
    const bool reused = merged->GetGameObject().ActiveSelf();
    // If the item is active, the pool has dealt it as the new relic and it must be at level 0. If
    // it is inactive, it must not have that level.
    EXPECT_EQ(reused, merged->Level() == 0 && merged != receiver);

    // Undo follows the same order as Apply. After the exchange the secondary field is the one the
    // turn started from, so it is cleared before the old board is rebuilt in it.
    mFields->Secondary().Clear();
    Run(turn->Undo());
    mFields->Exchange();
    Step(30);
    EXPECT_EQ(Support::Board::Levels(mFields->Primary()),
              (std::vector<std::string>{"....", "2.2.", "....", "...1"}));
    // Undo splits the merged relic in two and takes the new one away: 3 + 1 - 1 = 3.
    EXPECT_EQ(mFactory->LiveCount(), 3u);
    for (const auto p : mFields->Primary().GetItemsPositions()) {
        auto* item = static_cast<Item*>(mFields->Primary().GetItem(p));
        EXPECT_NEAR(item->WorldPosition().x, mGrid->GetCellPosition(p).x, 1e-4f);
        // A relic brought back by undo must be fully visible, with nothing left of the fade that
        // removed it.
        EXPECT_FLOAT_EQ(item->SpriteItem->GetColor().a, 1.0f);
    }
}

// What a merge shows frame by frame, with reduced motion off and on: off, the relics slide
// through the cells between and the new level bounces in; on, they only fade out where they
// were and in where they land, and the new level comes with a flash at its rest size.
struct MotionCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool reduced;
};

class ItemTemplateMotionTest : public ItemTemplateTest,
                               public ::testing::WithParamInterface<MotionCase> {};

TEST_P(ItemTemplateMotionTest, AMergeShowsItsNewLevelAndSlidesOnlyWithMotion) {
    // Set in both cases and before any item exists, so neither depends on what an earlier test
    // left.
    Engine::AmbientMotion::SetReduced(GetParam().reduced);
    Game::Mechanics::ITransitionEvents events;
    Support::Board::Fill(mFields->Primary(), {"....", "2.2.", "....", "...1"});
    Item* receiver = static_cast<Item*>(mFields->Primary().GetItem(2, 2));
    Item* merged = static_cast<Item*>(mFields->Primary().GetItem(0, 2));
    Step();
    // Taken at rest, before the turn, as the measure for the bounce.
    const float restScale = receiver->SpriteItem->GetTransform().LocalScale().x;
    // The merged-in item may come back from the pool as the turn's new relic, on any cell.
    const auto onACell = [this](Engine::Vector3 at) {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                const Engine::Vector3 cell = mGrid->GetCellPosition({x, y});
                if (std::abs(at.x - cell.x) < 1e-4f && std::abs(at.y - cell.y) < 1e-4f) {
                    return true;
                }
            }
        }
        return false;
    };

    // Each extreme starts at the opposite end of its range, so the first watched frame can replace
    // it.
    int framesBetweenCells = 0;
    float lowestFade = 1.0f;
    float largestScale = 0.0f;
    float largestTurn = 0.0f;
    float brightestGlow = 0.0f;
    bool newLevelSeen = false;
    Game::Mechanics::TransitionsFactory factory(*mFields, events);
    const auto turn = factory.CreateDirection(Game::Mechanics::Directions::Right);
    mFields->Secondary().Clear();
    Run(turn->Apply(), [&] {
        for (Item* item : {receiver, merged}) {
            // Both relics are counted in each frame, so six frames with both on their way already
            // give 12.
            framesBetweenCells += onACell(item->WorldPosition()) ? 0 : 1;
            lowestFade = std::min(lowestFade, item->Group->Alpha());
        }
        largestScale = std::max(largestScale, receiver->SpriteItem->GetTransform().LocalScale().x);
        largestTurn =
            std::max(largestTurn, std::abs(receiver->SpriteItem->GetTransform().LocalRotationZ()));
        // Before the merge the receiver still has level 2. Its opacity and glow are noted only
        // from level 3 on, so the old picture cannot pass for the new one.
        if (receiver->Level() == 3) {
            newLevelSeen = newLevelSeen || receiver->SpriteItem->GetColor().a > 0.99f;
            brightestGlow = std::max(brightestGlow, receiver->SpriteGlow->GetColor().a);
        }
    });
    mFields->Exchange();
    Step(30);

    EXPECT_TRUE(newLevelSeen);
    EXPECT_EQ(receiver->SpriteItem->GetSprite()->name, "Items_003");
    EXPECT_EQ(receiver->Group->Alpha(), 1.0f);
    if (GetParam().reduced) {
        EXPECT_EQ(framesBetweenCells, 0);
        EXPECT_LT(lowestFade, 0.1f);
        EXPECT_NEAR(largestScale, restScale, 1e-4f);
        EXPECT_EQ(largestTurn, 0.0f);
        EXPECT_GT(brightestGlow, 0.95f);  // the flash
    } else {
        EXPECT_GT(framesBetweenCells, 10);
        // Exact, because with full motion the group's alpha must not move at all during the slide.
        EXPECT_EQ(lowestFade, 1.0f);
        EXPECT_GT(largestScale, restScale * 1.2f);  // the bounce
        EXPECT_GT(largestTurn, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, ItemTemplateMotionTest,
                         ::testing::Values(MotionCase{"Full", false}, MotionCase{"Reduced", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTemplateTest, UnderReducedMotionABoosterMarkAndACellHighlightHoldStill) {
    Engine::AmbientMotion::SetReduced(true);
    Item* item = mFactory->Create({1, 1});
    Game::Mechanics::Cell* cell = mGrid->GetCell(1, 1);
    Step();
    item->Pulsing(true);
    mGrid->SetClickableState(true, 1, 1);
    // Lets the mark and the highlight finish fading in; the pose taken next is what every later
    // frame is held to.
    Step(20);
    // Scale and alpha of the booster mark and of the cell's highlight. Entries 1 and 3 are the
    // alphas checked below.
    const auto pose = [&] {
        return std::array<float, 4>{item->SpritePulseItem->GetTransform().LocalScale().x,
                                    item->SpritePulseGlow->GetColor().a,
                                    cell->Clickable()->GetTransform().LocalScale().x,
                                    cell->Clickable()->GetColor().a};
    };
    const auto shown = pose();
    EXPECT_GT(shown[1], 0.0f);  // marked
    EXPECT_GT(shown[3], 0.9f);
    // Three seconds of exact comparison, so even a slow drift or a faint loop shows up as a
    // difference.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        EXPECT_EQ(pose(), shown) << "frame " << frame;
    }
}

}  // namespace
