// The board's scene content over the shipped atlas: cells, scenery, the art and the demo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "demos/BoardDemo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/board/CellTemplate.h"
#include "prefabs/board/Scenery.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/Item.h"
#include "presentation/scenery/Glares.h"
#include "presentation/scenery/Rocks.h"
#include "presentation/scenery/Wind.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceTree.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Each test runs with the resource root on the shipped assets. The root belongs to the whole
// process, so the old one is saved in the initialiser, before the body changes it, and the
// destructor puts it back for whatever test runs next.
class BoardSceneTest : public Support::EngineTest {
protected:
    BoardSceneTest() : mPrevious(Engine::Resources::Root()) {
        // Thirty frames make a second, so Step(30) below is one second and Step(120) is four.
        SetFrameDelta(1.0f / 30.0f);
        Engine::Resources::SetRoot(Support::AssetDirectory());
        // Asked for after SetRoot, so that the atlas comes from the shipped assets and not from
        // the previous root.
        mAtlas = Prefabs::Board::Atlas();
    }
    ~BoardSceneTest() override { Engine::Resources::SetRoot(mPrevious); }

    std::filesystem::path mPrevious;
    std::shared_ptr<Engine::SpriteAtlas> mAtlas;
};

TEST_F(BoardSceneTest, TheAtlasHoldsTheBoardArtAndTwelveDifferentRelics) {
    for (const char* name :
         {"Cell_Default", "Cell_Clickable", "Backdrop",       "Fern_0",          "Fern_1",
          "Grass_0",      "Vine_0",         "Light_Main",     "Light_Corner",    "Light_Rock",
          "Glare",        "Light_Circle_7", "Light_Circle_9", "Light_Circle_21", "Light_Circle_22",
          "Vortex_3",     "Vortex_4",       "Vortex_14",      "Vortex_19",       "Big_Glow_1",
          "Big_Glow_4",   "Big_Glow_5",     "Big_Glow_9"}) {
        EXPECT_NE(mAtlas->GetSprite(name), nullptr) << name;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(mAtlas->GetSprite("Rock_" + std::to_string(i)), nullptr) << i;
    }
    // Each relic has its own picture: the sprites are apart in the texture, and no two hold the
    // same pixels.
    const auto& texture = mAtlas->GetTexture();
    // An assertion, since the loops below read the texture's size and pixels through this pointer.
    ASSERT_NE(texture, nullptr);
    // The set compares whole pixel buffers by value, so two relics with the same picture collapse
    // into one entry and the final count falls below twelve.
    std::set<std::vector<std::uint8_t>> pictures;
    const auto width = static_cast<std::size_t>(texture->Width());
    for (int level = 0; level < 12; ++level) {
        char name[16];
        // Levels are padded to three digits: level 4 is looked up as Items_004 and level 11 as
        // Items_011.
        std::snprintf(name, sizeof name, "Items_%03d", level);
        const auto sprite = mAtlas->GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        std::vector<std::uint8_t> pixels;
        int opaque = 0;
        for (int y = 0; y < static_cast<int>(sprite->rect.height); ++y) {
            for (int x = 0; x < static_cast<int>(sprite->rect.width); ++x) {
                // Byte offset of the pixel, at four bytes each. In a texture 1000 wide with the
                // sprite at (10, 20), its pixel (1, 2) is at ((20 + 2) * 1000 + 10 + 1) * 4 =
                // 88044.
                const std::size_t at = ((static_cast<std::size_t>(sprite->rect.y) + y) * width +
                                        static_cast<std::size_t>(sprite->rect.x) + x) *
                                       4;
                pixels.insert(pixels.end(), texture->Pixels().begin() + at,
                              texture->Pixels().begin() + at + 4);
                // The fourth byte is alpha. Only nearly solid pixels count, so a faint halo cannot
                // make up for a small picture; more than 128 * 128 / 6 = 2730 of them are needed.
                opaque += texture->Pixels()[at + 3] > 200 ? 1 : 0;
            }
        }
        // A relic fills a good part of its square.
        EXPECT_GT(opaque, 128 * 128 / 6) << name;
        pictures.insert(std::move(pixels));
    }
    EXPECT_EQ(pictures.size(), 12u);
}

TEST_F(BoardSceneTest, ACellsHighlightGrowsInWhenMarkedAndFadesWhenUnmarked) {
    auto* templates = GameObject::Create("Templates");
    auto* gridObject = GameObject::Create("Grid");
    auto* grid = gridObject->AddComponent<Game::Mechanics::Grid>();
    grid->SetCellTemplate(Prefabs::Board::BuildCellTemplate(*templates, *mAtlas));
    grid->SetStep(Prefabs::Board::Layout::CellStep);
    // The template and the step are set first, because the cells asked for below exist once this
    // call has laid out the four by four grid.
    grid->Initialize(4);
    Game::Mechanics::Cell* cell = grid->GetCell(2, 3);
    ASSERT_NE(cell->Clickable(), nullptr);
    // The cell needs a highlight renderer of its own. With one shared with the template, marking a
    // cell could not be told apart from marking its neighbours.
    ASSERT_NE(cell->Clickable(), grid->CellTemplate()->Clickable());
    Step();
    EXPECT_EQ(cell->Clickable()->GetColor().a, 0.0f);

    grid->SetClickableState(true, 2, 3);
    Step(30);  // the longest delay and the show
    EXPECT_GT(cell->Clickable()->GetColor().a, 0.5f);
    // A cell nobody marked stays at exactly zero while its neighbour is lit.
    EXPECT_EQ(grid->GetCell(0, 0)->Clickable()->GetColor().a, 0.0f);
    grid->SetClickableState(false, 2, 3);
    Step(30);
    EXPECT_EQ(cell->Clickable()->GetColor().a, 0.0f);
}

TEST_F(BoardSceneTest, TheSceneryWallIsKeystoneFirstAndItsRocksDoNotTouch) {
    auto* root = GameObject::Create("Board");
    const Prefabs::Board::Scenery scenery = Prefabs::Board::BuildScenery(*root, *mAtlas);
    Step();
    const auto& rocks = scenery.rocks->GetRocks();
    // An assertion, because front() on an empty list is undefined.
    ASSERT_GE(rocks.size(), 12u);
    const Vector2 keystone = rocks.front()->StartPosition;
    for (const auto& rock : rocks) {
        EXPECT_TRUE(rock->Body->IsKinematic());
        // The keystone is the first rock in the list and no other may start higher. Equal height
        // is allowed, which also lets the keystone pass against itself.
        EXPECT_LE(rock->StartPosition.y, keystone.y);
    }
    // Overlapping bodies would push each other apart at the burst on their own.
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        // The collider's radius is in local units, so it is multiplied by the rock's world scale:
        // a radius of 0.5 at scale 2 reaches 1 unit.
        const float ri =
            rocks[i]->Body->GetGameObject().GetComponent<Engine::CircleCollider2D>()->Radius() *
            rocks[i]->Transform->LossyScale().x;
        // Starting at i + 1 visits each pair once and never compares a rock with itself.
        for (std::size_t j = i + 1; j < rocks.size(); ++j) {
            const float rj =
                rocks[j]->Body->GetGameObject().GetComponent<Engine::CircleCollider2D>()->Radius() *
                rocks[j]->Transform->LossyScale().x;
            // The comparison is strict, so rocks that exactly touch fail too.
            EXPECT_GT(Vector2::Distance(rocks[i]->StartPosition, rocks[j]->StartPosition), ri + rj)
                << i << " " << j;
        }
    }
    for (Engine::Animator* animator : scenery.wind->Animators) {
        EXPECT_TRUE(animator->HasState("Play") && animator->HasState("Stop"));
    }
    for (Engine::Animator* animator : scenery.glares->Animators) {
        EXPECT_TRUE(animator->HasState("Play") && animator->HasState("Stop"));
    }
}

// Every relic of the demo on the board, on the place of some cell.
std::vector<Game::Mechanics::Item*> BoardItems() {
    // Walks the subtree of every root object. The list is a snapshot of pointers it does not own,
    // so it is taken again after a swipe, when merges have removed relics.
    std::vector<Game::Mechanics::Item*> items;
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        for (auto* item :
             Engine::Scene::Root(i)->GetComponentsInChildren<Game::Mechanics::Item>()) {
            items.push_back(item);
        }
    }
    return items;
}

TEST_F(BoardSceneTest, TheDemoOpensTheWallDealsTheRelicsAndPlaysASwipe) {
    // Opened before the demo is built, so that errors logged while building count as well.
    Engine::LogCapture log;
    Demos::BuildBoardDemo();
    Step(120);  // four seconds: the wall is open, the grid in, the relics dealt
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.CountContaining("[BoardDemo] turn 1"), 1u);
    const auto dealt = BoardItems();
    EXPECT_EQ(dealt.size(), 7u);

    // A drag to the left across the middle of the screen.
    MouseDown({700.0f, 960.0f});
    Step();
    // Six moves of 60 go from 700 to 340, where the button is released. Each has its own frame, so
    // the input arrives as a drag and not as one jump.
    for (int i = 1; i <= 6; ++i) {
        MouseMove({700.0f - 60.0f * static_cast<float>(i), 960.0f});
        Step();
    }
    MouseUp({340.0f, 960.0f});
    Step(60);
    EXPECT_EQ(log.CountContaining("[BoardDemo] turn 2"), 1u);
    const auto after = BoardItems();
    // A swipe adds one relic and each merge takes one away.
    EXPECT_LE(after.size(), 8u);
    // Seven relics and the new one make eight, and up to three merges leave at least 7 + 1 - 3 =
    // 5.
    EXPECT_GE(after.size(), 5u);
    // Every relic rests on a cell.
    for (auto* item : after) {
        const Vector3 at = item->WorldPosition();
        // Four centred columns lie at -1.5, -0.5, 0.5 and 1.5 steps from the grid's centre, and
        // adding 1.5 turns these into 0 to 3. A relic half a step right of the centre gives 0.5 +
        // 1.5 = 2; one stopped between cells gives a fraction and fails.
        const float column =
            (at.x - Prefabs::Board::Layout::GridCentre.x) / Prefabs::Board::Layout::CellStep + 1.5f;
        EXPECT_NEAR(column, std::round(column), 1e-3f);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
