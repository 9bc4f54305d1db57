#include "scene/game/GameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "level/Level.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/Item.h"
#include "presentation/scenery/Rocks.h"
#include "scene/board/BoardAtlas.h"
#include "scene/board/BoardLayout.h"
#include "scene/board/CellTemplate.h"
#include "scene/board/ItemTemplate.h"
#include "scene/board/Scenery.h"
#include "screens/UIContinue.h"
#include "screens/UIGame.h"
#include "screens/UIHome.h"
#include "screens/UIWin.h"

namespace Scenes::Main {
namespace {

namespace Layout = Scenes::Board::Layout;

// Where the header's best item sits, above the board.
constexpr Engine::Vector3 TopItemPosition{0.0f, 4.4f, 0.0f};
constexpr float TopItemScale = 0.8f;
constexpr int UIOrder = 100;

template <class W>
W* BuildWindow(const char* name, Engine::Camera* camera) {
    auto* object = Engine::GameObject::Create(name);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(UIOrder);
    return object->AddComponent<W>();
}

}  // namespace

GameScene BuildGameScene() {
    using namespace ::Game::Mechanics;
    const auto atlas = Scenes::Board::Atlas();
    GameScene scene;

    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    scene.camera = cameraObject->AddComponent<Engine::Camera>();
    scene.camera->SetOrthographicSize(Layout::CameraSize);
    scene.camera->SetBackgroundColor({0.03f, 0.07f, 0.07f, 1.0f});

    auto* board = Engine::GameObject::Create("Board");
    const Scenes::Board::Scenery scenery = Scenes::Board::BuildScenery(*board, *atlas);
    scene.rocks = scenery.rocks;

    auto* templates = Engine::GameObject::Create("Templates", board);
    auto* gridObject = Engine::GameObject::Create("Grid", board);
    gridObject->GetTransform().SetPosition(Layout::GridCentre);
    scene.grid = gridObject->AddComponent<Grid>();
    scene.grid->SetCellTemplate(Scenes::Board::BuildCellTemplate(*templates, *atlas));
    scene.grid->SetStep(Layout::CellStep);
    Item* item = Scenes::Board::BuildItemTemplate(*templates, atlas);

    scene.uiHome = BuildWindow<::Game::Menus::UIHome>("UI.Home", scene.camera);
    scene.uiGame = BuildWindow<::Game::Menus::UIGame>("UI.Game", scene.camera);
    scene.uiWin = BuildWindow<::Game::Menus::UIWin>("UI.Win", scene.camera);
    scene.uiContinue = BuildWindow<::Game::Menus::UIContinue>("UI.Continue", scene.camera);

    auto* topObject =
        Engine::GameObject::Instantiate(item->GetGameObject(), &scene.uiGame->GetGameObject());
    topObject->SetName("UITopItem");
    topObject->GetTransform().SetPosition(TopItemPosition);
    topObject->GetTransform().SetLocalScale({TopItemScale, TopItemScale, 1.0f});
    topObject->SetActive(true);

    auto* levelObject = Engine::GameObject::Create("Level", board);
    scene.level = levelObject->AddComponent<Level>();
    scene.level->Item = item;
    scene.level->Grid = scene.grid;
    scene.level->Rocks = scene.rocks;
    scene.level->UITopItem = topObject->GetComponent<Item>();
    return scene;
}

}  // namespace Scenes::Main
