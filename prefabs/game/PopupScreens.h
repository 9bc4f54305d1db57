#pragma once

namespace Engine {
class SpriteAtlas;
}
namespace Game::Menus {
class UILeaderboard;
class UIReward;
}  // namespace Game::Menus

namespace Prefabs::Main {

// The reward popup: a stone panel over a dimmed board with the artifact, score or record
// panel, the booster rows, the collect and collect-X buttons and a close button.
void BuildRewardScreen(Game::Menus::UIReward& window, const Engine::SpriteAtlas& ui);
// The leaderboard popup: a title row, "top players", "your position", the row templates
// (title, header, entry, the player's entry with the name field) in a scroll view, and the
// blur and fog animators.
void BuildLeaderboardScreen(Game::Menus::UILeaderboard& window, const Engine::SpriteAtlas& ui);

}  // namespace Prefabs::Main
