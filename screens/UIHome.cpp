#include "screens/UIHome.h"

#include <algorithm>
#include <cassert>

#include "board/ItemsProvider.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Format.h"
#include "framework/signals/BindingExtensions.h"
#include "level/Level.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "screens/UILeaderboard.h"
#include "sequencer/Act.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/routing/IRouter.h"

namespace Game::Menus {
namespace {

// Where the finger is (or the mouse, without touches), for the rocks to burst from.
Engine::Vector2 PointerPosition() {
    return Engine::Input::TouchCount() > 0 ? Engine::Input::GetTouch(0).position
                                           : Engine::Input::MousePosition();
}

}  // namespace

void UIHome::AssertWiring() const {
    assert(OnScore != nullptr && TextScore != nullptr && ImageArtifact != nullptr &&
           "the scene sets the score panel and the artifact");
    assert(Atlas != nullptr && Items != nullptr && "the root injects the item art");
    assert(ScoreMax != nullptr && ItemLevelMax != nullptr && "the root injects the records");
    assert(Popups != nullptr && Analytics != nullptr && Level != nullptr);
}

void UIHome::OnInitialize(const std::any& value) {
    static_cast<void>(value);
    AssertWiring();
    mBindings.Dispose();
    mBindings.Add(
        Frame::Signals::Bind(ScoreMax, [this](const std::int64_t& score) { UpdateScore(score); }));
    mBindings.Add(Frame::Signals::Bind(
        ItemLevelMax, [this](const std::int64_t& level) { UpdateArtifact(level); }));
    mInitialized = true;
}

void UIHome::OnDispose() {
    mBindings.Dispose();
}

void UIHome::UpdateScore(std::int64_t score) {
    TextScore->SetText(Utils::Extensions::Format(score));
    if (!mIsScorePanelVisible) {
        TryShowScorePanel();
    }
}

void UIHome::UpdateArtifact(std::int64_t level) {
    const auto& items = Items->Provide();
    // A stored level beyond the catalogue (a damaged file) shows the highest artifact.
    const auto index = static_cast<std::size_t>(
        std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(items.size()) - 1));
    ImageArtifact->SetSprite(Atlas->GetSprite(items[index].Sprite));
}

void UIHome::TryShowScorePanel() {
    if (ScoreMax->Value() <= 0) {
        OnScore->Hidden();
        mIsScorePanelVisible = false;
        return;
    }
    Frame::Act::Run(OnScore->Show());
    mIsScorePanelVisible = true;
}

void UIHome::TryHideScorePanel() {
    if (ScoreMax->Value() <= 0) {
        OnScore->Hidden();
        mIsScorePanelVisible = false;
        return;
    }
    Frame::Act::Run(OnScore->Hide());
    mIsScorePanelVisible = false;
}

void UIHome::ClickCrown() {
    Analytics->OnLeaderBoardClicked("home");
    Popups->Show<UILeaderboard>()->Run();
}

void UIHome::ClickPlay() {
    Level->PlayAnimated(PointerPosition());
}

}  // namespace Game::Menus
