/*
 * Rebuilds the ranking as one flat list of row models each time the window is initialized, has a
 * roll turn the models into views, then scrolls to the player's row. The score service supplies
 * the records and takes the name typed by the player. A row's index ties the steps together: it is
 * noted while mRows is filled and used again to find the view in mRoll.
 */
#include "screens/UILeaderboard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/score/ScoreService.h"

namespace Game::Menus {
namespace {

constexpr const char* TopPlayers = "top players";
constexpr const char* YourPosition = "your position";

}  // namespace

void UILeaderboard::SetAnimation(const std::any& value) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, which lets the fallback work.
    const auto* chosen = std::any_cast<Animators>(&value);
    const Animators animators = chosen != nullptr ? *chosen : Animators::Blur;
    const bool isBlur = animators == Animators::Blur;
    Particles->SetActive(isBlur);
    SetOnShow(isBlur ? AnimatorSet.OnShowBlur : AnimatorSet.OnShowFog);
    SetOnHide(isBlur ? AnimatorSet.OnHideBlur : AnimatorSet.OnHideFog);
}

void UILeaderboard::OnInitialize(const std::any& value) {
    SetAnimation(value);

    mRows.clear();
    mRows.emplace_back();
    mRows.emplace_back(TopPlayers);
    for (const Platform::Score::Record& record : ScoreService->GeLeaders(LeaderCount)) {
        mRows.emplace_back(record.Place, record.Name, record.Score, false);
    }
    mRows.emplace_back(YourPosition);
    std::optional<std::size_t> playerRow;
    for (const Platform::Score::Record& record :
         ScoreService->GetNearestScope(RowsAbove, RowsBelow)) {
        const bool isPlayer = ScoreService->IsPlayer(record);
        // The default name is the field's placeholder, not text the player types after.
        const bool isDefault =
            isPlayer && record.Name == Platform::Score::ScoreService::DefaultName;
        if (isPlayer) {
            // The size before the append is the index of the row about to be added. With ten
            // leaders, the title is row 0, the headers are rows 1 and 12, and a player with two
            // neighbours above lands on row 15.
            playerRow = mRows.size();
        }
        mRows.emplace_back(record.Place, isDefault ? std::string() : record.Name, record.Score,
                           isPlayer);
    }

    if (!mRoll) {
        mRoll.emplace(
            std::span<UILeaderboardItem* const>(Items),
            [](const UILeaderboardModel& row, UILeaderboardItem& view) { view.Initialize(row); },
            [](const UILeaderboardModel& row) { return row.Type; });
    }
    mRoll->Refresh(mRows);
    ShowRow(playerRow);
}

// Dereferences mRoll when List is set, so it may run only once the roll exists and has been
// refreshed with the current rows.
void UILeaderboard::ShowRow(std::optional<std::size_t> row) {
    if (List == nullptr) {
        return;
    }
    const auto& views = mRoll->ActiveViews();
    if (row && *row < views.size() && views[*row] != nullptr) {
        List->KeepInView(&Engine::EnsureRectTransform(views[*row]->GetGameObject()));
        return;
    }
    // Drops the target kept from an earlier showing before moving to the top.
    List->KeepInView(nullptr);
    List->SetVerticalNormalizedPosition(1.0f);
}

// Before the first initialization there is no roll, so a static empty vector gives the returned
// reference something lasting to refer to.
const std::vector<UILeaderboardItem*>& UILeaderboard::Views() const {
    static const std::vector<UILeaderboardItem*> None;
    return mRoll ? mRoll->ActiveViews() : None;
}

void UILeaderboard::OnClickClose() {
    Close();
}

void UILeaderboard::OnNameEntered(const std::string& name) {
    // A field left empty keeps the default name.
    ScoreService->UpdateName(name.empty() ? std::string(Platform::Score::ScoreService::DefaultName)
                                          : name);
}

}  // namespace Game::Menus
