#pragma once

namespace Engine {
class SpriteAtlas;
}
namespace Game::Menus {
class UIContinue;
class UIHome;
class UIShop;
class UIWin;
}  // namespace Game::Menus

namespace Prefabs::Main {

// The home screen: the game's name, the best-score plaque (popped in once there is a best
// score), the best artifact on its medallion, the leaderboard crown and the play button.
void BuildHomeScreen(Game::Menus::UIHome& window, const Engine::SpriteAtlas& ui);
// The win screen over the home screen: the final score, this game's artifact, the crown and
// the replay button, on a panel over a dimmed board.
void BuildWinScreen(Game::Menus::UIWin& window, const Engine::SpriteAtlas& ui);
// The continue offer: the countdown's digits in a ring over its bar, the video button and the
// close button.
void BuildContinueScreen(Game::Menus::UIContinue& window, const Engine::SpriteAtlas& ui);
// The shop: a tall panel with a scrolling list of offer rows built from four templates
// ("Item.Title", "Item.Timer", "Item.Header", "Item.Regular"), a blinking close button, and the
// dimmed backdrop as the second close control.
void BuildShopScreen(Game::Menus::UIShop& window, const Engine::SpriteAtlas& ui);

}  // namespace Prefabs::Main
