/*
 * Shows the result of a finished game and raises the stored bests as it opens. The results come
 * from the injected parameters, not from the value passed to OnInitialize. The order there
 * matters: the best score is compared, then raised, then shown. Replay waits for the window to
 * have appeared, while the crown does not.
 */
#include "screens/UIWin.h"

#include <algorithm>
#include <cassert>

#include "board/ItemsProvider.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Format.h"
#include "framework/utils/TaskExtensions.h"
#include "platform/advertise/AdMediator.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/sound/SoundType.h"
#include "platform/sound/SoundsPlayer.h"
#include "screens/AdFlow.h"
#include "screens/UILeaderboard.h"
#include "sequencer/Act.h"
#include "services/score/ScoreService.h"
#include "windows/routing/IRouter.h"

namespace Game::Menus {
namespace {

// The ad placement of this window.
constexpr const char* Source = "Win";

}  // namespace

void UIWin::AssertWiring() const {
    assert(TextScore != nullptr && TextBest != nullptr && ImageArtifact != nullptr &&
           "the scene sets the result");
    assert(Atlas != nullptr && Items != nullptr && "the root injects the item art");
    assert(Score != nullptr && ItemLevel != nullptr && ScoreMax != nullptr &&
           ItemLevelMax != nullptr && "the root injects the scores");
    assert(AdMediator != nullptr && Analytics != nullptr && SoundsPlayer != nullptr &&
           ScoreService != nullptr && Popups != nullptr && "the root injects the services");
}

void UIWin::OnInitialize(const std::any& value) {
    static_cast<void>(value);
    AssertWiring();
    auto sound = Frame::Act::Sequence();
    Frame::Act::Delay(sound, WinSoundDelay);
    // Captures the player itself and not the window, so the delayed sound does not depend on the
    // window still being there.
    Frame::Act::Action(sound, [player = SoundsPlayer] {
        player->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::Win));
    });
    Frame::Act::Run(sound);

    const auto& items = Items->Provide();
    // Keeps the level within the item list: with 10 items, level 12 gives index 9 and level -1
    // gives index 0.
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(
        ItemLevel->Value(), 0, static_cast<std::int64_t>(items.size()) - 1));
    ImageArtifact->SetSprite(Atlas->GetSprite(items[index].Sprite));
    TextScore->SetText(Utils::Extensions::Format(Score->Value()));
    // Must be read before UpdateScores, which raises ScoreMax to Score and would make this false.
    // With a best of 500, a score of 800 shows NewBestText, while exactly 500 shows the old best.
    const bool isNewBest = ScoreMax->Value() < Score->Value();
    UpdateScores();
    TextBest->SetText(isNewBest ? std::string(NewBestText)
                                : BestPrefix + Utils::Extensions::Format(ScoreMax->Value()));
    mIsAppeared = false;
}

void UIWin::UpdateScores() {
    // Score and item level are compared separately, so a game can raise one without the other.
    // Only a beaten score reaches the service.
    if (ScoreMax->Value() < Score->Value()) {
        ScoreMax->SetValue(Score->Value());
        ScoreService->SetScore(ScoreMax->Value());
    }
    if (ItemLevelMax->Value() < ItemLevel->Value()) {
        ItemLevelMax->SetValue(ItemLevel->Value());
    }
}

void UIWin::ClickReplay() {
    Platform::Utils::TaskExtensions::AwaitAsync(Replay());
}

Engine::Tasks::Future<> UIWin::Replay() {
    // A press before OnAppeared gets an already completed future, so ClickReplay can await either
    // result in the same way.
    if (!mIsAppeared) {
        return Engine::Tasks::Future<>::Completed();
    }
    return AdFlow::CloseAfterInterstitial(AdMediator, Analytics, Source,
                                          [this] { Window::Close(); });
}

void UIWin::ClickCrown() {
    Analytics->OnLeaderBoardClicked("win");
    Popups->Show<UILeaderboard>(UILeaderboard::Animators::Fog)->Run();
}

}  // namespace Game::Menus
