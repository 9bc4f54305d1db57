#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/MultiRoll.h"
#include "framework/TypeName.h"
#include "screens/UILeaderboardItem.h"
#include "windows/routing/Window.h"

namespace Engine {
class ScrollRect;
}
namespace Frame::Animations {
class WindowAnimator;
}
namespace Platform::Score {
class ScoreService;
}

namespace Game::Menus {

// The popup with the best ten players and the player's own neighbourhood in the ranking; the
// player may type a name on their own row. Opened from home (blurred backdrop with particles)
// and from the win screen (data Fog: the fog animators).
class UILeaderboard final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UILeaderboard> ShortName{"UILeaderboard"};

    enum class Animators : std::int32_t { Blur = 0, Fog = 1 };

    struct WindowAnimatorSet {
        Frame::Animations::WindowAnimator* OnShowBlur = nullptr;
        Frame::Animations::WindowAnimator* OnHideBlur = nullptr;
        Frame::Animations::WindowAnimator* OnShowFog = nullptr;
        Frame::Animations::WindowAnimator* OnHideFog = nullptr;
    };

    // The number of leaders, and the rows shown before and after the player.
    static constexpr std::size_t LeaderCount = 10;
    static constexpr std::size_t RowsAbove = 2;
    static constexpr std::size_t RowsBelow = 2;

    // ---- set in the scene ---------------------------------------------------------------------
    // The row templates, each named after its row type.
    std::vector<UILeaderboardItem*> Items;
    Engine::GameObject* Particles = nullptr;
    WindowAnimatorSet AnimatorSet;
    // The scroll view of the rows; it opens on the player's own row.
    Engine::ScrollRect* List = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    std::shared_ptr<Platform::Score::ScoreService> ScoreService;

    UILeaderboard() = default;
    UILeaderboard(const UILeaderboard&) = delete;

    void OnInitialize(const std::any& value) override;
    // Anything but an Animators value counts as Blur.
    void SetAnimation(const std::any& value);

    // ---- bound to the controls ----------------------------------------------------------------
    void OnClickClose();
    void OnNameEntered(const std::string& name);

    // The rows of the last showing, in order.
    const std::vector<UILeaderboardModel>& Rows() const { return mRows; }
    const std::vector<UILeaderboardItem*>& Views() const;

private:
    // Scrolls the list to that row (the player's own, with the name field), so that it is in
    // sight however short the screen; to the top without one.
    void ShowRow(std::optional<std::size_t> row);

    std::vector<UILeaderboardModel> mRows;
    std::optional<Frame::MultiRoll<UILeaderboardModel, UILeaderboardItem>> mRoll;
};

}  // namespace Game::Menus
