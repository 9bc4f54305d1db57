/*
 * Puts the whole game scene together and returns pointers to its main objects. The order follows
 * what each step needs: camera and scenery first, then the cell and item templates, the grid, the
 * windows, the screen fitter and the widgets that register with it, and at the end the level,
 * which is handed the item template, the grid, the rocks and the header's item. Six windows start
 * as a bare canvas with a window component; of these the game, reward and leaderboard windows are
 * filled here, while home, win and continue leave without widgets.
 */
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
#include "scene/game/BaseScreens.h"
#include "scene/game/GameScreen.h"
#include "scene/game/KeyboardShortcuts.h"
#include "scene/game/PopupScreens.h"
#include "scene/game/ScreenFitter.h"
#include "scene/game/ScreenLayout.h"
#include "scene/ui/UIAtlas.h"
#include "screens/UIBase.h"
#include "screens/UIContinue.h"
#include "screens/UIGame.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIMessage.h"
#include "screens/UIReward.h"
#include "screens/UIWin.h"

namespace Scenes::Main {
namespace {

// The header's best item on its medallion. Sprites under a canvas are laid out in canvas
// units, so the item is scaled up from world units.
constexpr float TopItemScale = 0.62f * Layout::CanvasUnitsPerWorldUnit;

// Makes a root object with a camera-space canvas and adds the window component W last, so the
// canvas is there when W is created. The windows built with it share one sorting order.
template <class W>
W* BuildWindow(const char* name, Engine::Camera* camera) {
    auto* object = Engine::GameObject::Create(name);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(Layout::WindowOrder);
    return object->AddComponent<W>();
}

}  // namespace

// The result holds plain pointers and does not keep the objects alive.
GameScene BuildGameScene() {
    using namespace ::Game::Mechanics;
    const auto atlas = Scenes::Board::Atlas();
    GameScene scene;

    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    scene.camera = cameraObject->AddComponent<Engine::Camera>();
    scene.camera->SetOrthographicSize(Scenes::Board::Layout::CameraSize);
    scene.camera->SetBackgroundColor({0.03f, 0.07f, 0.07f, 1.0f});

    auto* board = Engine::GameObject::Create("Board");
    const Scenes::Board::Scenery scenery = Scenes::Board::BuildScenery(*board, *atlas);
    scene.rocks = scenery.rocks;

    auto* templates = Engine::GameObject::Create("Templates", board);
    auto* gridObject = Engine::GameObject::Create("Grid", board);
    gridObject->GetTransform().SetPosition(Scenes::Board::Layout::GridCentre);
    scene.grid = gridObject->AddComponent<Grid>();
    scene.grid->SetCellTemplate(Scenes::Board::BuildCellTemplate(*templates, *atlas));
    scene.grid->SetStep(Scenes::Board::Layout::CellStep);
    // Serves twice: copied for the header's display below, and given to the level as its template.
    Item* item = Scenes::Board::BuildItemTemplate(*templates, atlas);

    scene.uiHome = BuildWindow<::Game::Menus::UIHome>("UI.Home", scene.camera);
    scene.uiGame = BuildWindow<::Game::Menus::UIGame>("UI.Game", scene.camera);
    scene.uiWin = BuildWindow<::Game::Menus::UIWin>("UI.Win", scene.camera);
    scene.uiContinue = BuildWindow<::Game::Menus::UIContinue>("UI.Continue", scene.camera);
    scene.uiLeaderboard = BuildWindow<::Game::Menus::UILeaderboard>("UI.Leaderboard", scene.camera);
    scene.uiReward = BuildWindow<::Game::Menus::UIReward>("UI.Reward", scene.camera);

    // Has to exist before BuildGameScreen, which registers its layout rules for wide and narrow
    // screens with it.
    auto* fitter = cameraObject->AddComponent<ScreenFitter>();
    const auto uiAtlas = Scenes::UI::Atlas();
    const GameScreenButtons buttons = BuildGameScreen(*scene.uiGame, *uiAtlas, *fitter);
    scene.uiBase = BuildBaseScreen(scene.camera, *uiAtlas);
    scene.uiMessage = BuildMessageScreen(*uiAtlas);
    BuildRewardScreen(*scene.uiReward, *uiAtlas);
    BuildLeaderboardScreen(*scene.uiLeaderboard, *uiAtlas);

    // The item's own animations scale it; the holder gives it its size.
    auto* topHolder = Engine::GameObject::Create("TopItem", buttons.medallion);
    topHolder->GetTransform().SetLocalScale({TopItemScale, TopItemScale, 1.0f});
    auto* topObject = Engine::GameObject::Instantiate(item->GetGameObject(), topHolder);
    topObject->SetName("UITopItem");
    topObject->GetTransform().SetLocalPosition({});
    // The copy is switched on explicitly, so it shows even if the template is inactive.
    topObject->SetActive(true);

    // Lists all eight windows; a new one has to be added here, or the fitter is never given its
    // canvas.
    for (auto* window : std::initializer_list<Engine::GameObject*>{
             &scene.uiHome->GetGameObject(), &scene.uiGame->GetGameObject(),
             &scene.uiWin->GetGameObject(), &scene.uiContinue->GetGameObject(),
             &scene.uiLeaderboard->GetGameObject(), &scene.uiReward->GetGameObject(),
             &scene.uiBase->GetGameObject(), &scene.uiMessage->GetGameObject()}) {
        fitter->AddCanvas(window->GetComponent<Engine::Canvas>());
    }
    // Comes after the rules and the canvases are registered, so that one pass covers them all.
    fitter->Fit();

    auto* shortcuts = Engine::GameObject::Create("Keyboard")->AddComponent<KeyboardShortcuts>();
    shortcuts->Undo = buttons.undo;
    shortcuts->Cancel = buttons.cancel;
    shortcuts->Sound = scene.uiBase->SoundsTogle;

    auto* levelObject = Engine::GameObject::Create("Level", board);
    scene.level = levelObject->AddComponent<Level>();
    scene.level->Item = item;
    scene.level->Grid = scene.grid;
    scene.level->Rocks = scene.rocks;
    // The copy's own component, not the template's: what the level does to it leaves the template
    // alone.
    scene.level->UITopItem = topObject->GetComponent<Item>();
    return scene;
}

}  // namespace Scenes::Main
