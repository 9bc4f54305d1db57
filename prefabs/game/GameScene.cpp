/*
 * Assembles the whole scene in one pass and returns pointers to the objects that others need. The
 * order follows the dependencies: the camera comes first because the window canvases take it, then
 * the board with its templates, then the empty windows, which the builders fill. The game screen's
 * builder returns the buttons and the medallion, which the best-item display and the keyboard
 * shortcuts need afterwards. Fitting waits until the canvases and the layout rules are registered,
 * and the level is wired last.
 */
#include "prefabs/game/GameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "level/Level.h"
#include "prefabs/board/BoardAtlas.h"
#include "prefabs/board/BoardLayout.h"
#include "prefabs/board/CellTemplate.h"
#include "prefabs/board/ItemTemplate.h"
#include "prefabs/board/Scenery.h"
#include "prefabs/game/BaseScreens.h"
#include "prefabs/game/EndScreens.h"
#include "prefabs/game/GameScreen.h"
#include "prefabs/game/KeyboardShortcuts.h"
#include "prefabs/game/PopupScreens.h"
#include "prefabs/game/ScreenFitter.h"
#include "prefabs/game/ScreenLayout.h"
#include "prefabs/ui/UIAtlas.h"
#include "presentation/grid/Grid.h"
#include "presentation/items/Item.h"
#include "presentation/scenery/Rocks.h"
#include "screens/UIBase.h"
#include "screens/UIContinue.h"
#include "screens/UIGame.h"
#include "screens/UIHome.h"
#include "screens/UILeaderboard.h"
#include "screens/UIMessage.h"
#include "screens/UIReward.h"
#include "screens/UIShop.h"
#include "screens/UIWin.h"

namespace Prefabs::Main {
namespace {

// The header's best item on its medallion. Sprites under a canvas are laid out in canvas
// units, so the item is scaled up from world units.
constexpr float TopItemScale = 0.62f * Layout::CanvasUnitsPerWorldUnit;

// Creates a root object with a camera-space canvas and puts the window component on it once the
// canvas is set up. The windows made here share one sorting order; their contents are added later
// by the builders.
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

GameScene BuildGameScene() {
    using namespace ::Game::Mechanics;
    const auto atlas = Prefabs::Board::Atlas();
    GameScene scene;

    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    scene.camera = cameraObject->AddComponent<Engine::Camera>();
    scene.camera->SetOrthographicSize(Prefabs::Board::Layout::CameraSize);
    scene.camera->SetBackgroundColor({0.03f, 0.07f, 0.07f, 1.0f});

    auto* board = Engine::GameObject::Create("Board");
    const Prefabs::Board::Scenery scenery = Prefabs::Board::BuildScenery(*board, *atlas);
    scene.rocks = scenery.rocks;

    auto* templates = Engine::GameObject::Create("Templates", board);
    auto* gridObject = Engine::GameObject::Create("Grid", board);
    gridObject->GetTransform().SetPosition(Prefabs::Board::Layout::GridCentre);
    scene.grid = gridObject->AddComponent<Grid>();
    scene.grid->SetCellTemplate(Prefabs::Board::BuildCellTemplate(*templates, *atlas));
    scene.grid->SetStep(Prefabs::Board::Layout::CellStep);
    // Takes the atlas handle itself, where the scenery and the cell template take a reference to
    // the atlas.
    Item* item = Prefabs::Board::BuildItemTemplate(*templates, atlas);

    scene.uiHome = BuildWindow<::Game::Menus::UIHome>("UI.Home", scene.camera);
    scene.uiGame = BuildWindow<::Game::Menus::UIGame>("UI.Game", scene.camera);
    scene.uiWin = BuildWindow<::Game::Menus::UIWin>("UI.Win", scene.camera);
    scene.uiContinue = BuildWindow<::Game::Menus::UIContinue>("UI.Continue", scene.camera);
    scene.uiLeaderboard = BuildWindow<::Game::Menus::UILeaderboard>("UI.Leaderboard", scene.camera);
    scene.uiReward = BuildWindow<::Game::Menus::UIReward>("UI.Reward", scene.camera);
    scene.uiShop = BuildWindow<::Game::Menus::UIShop>("UI.Shop", scene.camera);

    // Has to exist before the game screen is built, because that builder registers its layout
    // rules with it. It lives on the camera's object.
    auto* fitter = cameraObject->AddComponent<ScreenFitter>();
    const auto uiAtlas = Prefabs::UI::Atlas();
    const GameScreenButtons buttons = BuildGameScreen(*scene.uiGame, *uiAtlas, *fitter);
    scene.uiBase = BuildBaseScreen(scene.camera, *uiAtlas);
    scene.uiMessage = BuildMessageScreen(*uiAtlas);
    BuildRewardScreen(*scene.uiReward, *uiAtlas);
    BuildLeaderboardScreen(*scene.uiLeaderboard, *uiAtlas);
    BuildHomeScreen(*scene.uiHome, *uiAtlas);
    BuildWinScreen(*scene.uiWin, *uiAtlas);
    BuildContinueScreen(*scene.uiContinue, *uiAtlas);
    BuildShopScreen(*scene.uiShop, *uiAtlas);

    // The item's own animations scale it; the holder gives it its size.
    auto* topHolder = Engine::GameObject::Create("TopItem", buttons.medallion);
    topHolder->GetTransform().SetLocalScale({TopItemScale, TopItemScale, 1.0f});
    // A copy of the template, so the header's item can change without touching the one the level
    // uses. Its position is cleared to sit in the middle of the medallion, and it is switched on
    // explicitly so that it shows whatever state the template is in.
    auto* topObject = Engine::GameObject::Instantiate(item->GetGameObject(), topHolder);
    topObject->SetName("UITopItem");
    topObject->GetTransform().SetLocalPosition({});
    topObject->SetActive(true);

    // A new window has to be added to this list as well, or the fitter will not know its canvas.
    // The object in the list must carry the canvas itself. The tutorial's canvas is left out,
    // being nested inside the game screen's.
    for (auto* window : std::initializer_list<Engine::GameObject*>{
             &scene.uiHome->GetGameObject(), &scene.uiGame->GetGameObject(),
             &scene.uiWin->GetGameObject(), &scene.uiContinue->GetGameObject(),
             &scene.uiLeaderboard->GetGameObject(), &scene.uiReward->GetGameObject(),
             &scene.uiShop->GetGameObject(), &scene.uiBase->GetGameObject(),
             &scene.uiMessage->GetGameObject()}) {
        fitter->AddCanvas(window->GetComponent<Engine::Canvas>());
    }
    // Runs once the canvases and the shape rules are in place, so this first pass covers them
    // together.
    fitter->Fit();

    auto* shortcuts = Engine::GameObject::Create("Keyboard")->AddComponent<KeyboardShortcuts>();
    shortcuts->Undo = buttons.undo;
    shortcuts->Cancel = buttons.cancel;
    shortcuts->Sound = scene.uiBase->SoundsTogle;

    auto* levelObject = Engine::GameObject::Create("Level", board);
    scene.level = levelObject->AddComponent<Level>();
    // This is the template, while UITopItem below is the copy made for the header; swapping the
    // two would have the level work from the displayed item.
    scene.level->Item = item;
    scene.level->Grid = scene.grid;
    scene.level->Rocks = scene.rocks;
    scene.level->UITopItem = topObject->GetComponent<Item>();
    return scene;
}

}  // namespace Prefabs::Main
