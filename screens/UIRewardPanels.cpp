/*
 * Fills the parts of the reward popup from one reward. The artifact, score and record panels check
 * the reward's state and hide themselves, with their particles, when it is not theirs, so they can
 * all be given the same data. The artifact panel also writes the clamped level back into that
 * data, so it has to run before code that relies on the level being in range. The booster panel
 * works in two passes, first the rows and then the separators between them.
 */
#include "screens/UIRewardPanels.h"

#include <algorithm>
#include <string>

#include "board/ItemsProvider.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Extensions.h"

namespace Game::Menus {
namespace {

using Services::RewardStates;

void ShowSprite(Engine::Image* image, const Engine::SpriteAtlas& atlas, const std::string& name) {
    image->SetSprite(atlas.GetSprite(name));
    Frame::Extensions::SetActualSize(*image);
}

// Gives -1 for an empty catalogue, so callers that index with it need at least one item.
std::int32_t LastLevel(const Providers::ItemsProvider& items) {
    return static_cast<std::int32_t>(items.Provide().size()) - 1;
}

}  // namespace

// ---- artifact ---------------------------------------------------------------------------------

void UIRewardPanelArtifact::Initialize(Services::RewardData& data, const Engine::SpriteAtlas& atlas,
                                       const Providers::ItemsProvider& items) {
    const bool isArtifact = data.State == RewardStates::Artifact;
    if (isArtifact) {
        mAtlas = &atlas;
        mItems = &items;
        // Has to come before the side lookup, which reads the level this call clamps. With 10
        // items and level 12, main becomes 9 and side 8; the other way round, side would be 9 too.
        const Providers::ItemModel& main = GetMainArtifactInfo(data, items);
        const Providers::ItemModel& side = GetSideArtifactInfo(data, items);
        TextName->SetText(main.Name);
        ShowSprite(ArtifactMain, atlas, main.Sprite);
        ShowSprite(ArtifactMainGlow, atlas, main.Glow);
        ShowSprite(ArtifactLeft, atlas, side.Sprite);
        ShowSprite(ArtifactRight, atlas, side.Sprite);
        ShowSprite(ArtifactLeftGlow, atlas, side.Glow);
        ShowSprite(ArtifactRightGlow, atlas, side.Glow);
    }
    GetGameObject().SetActive(isArtifact);
    Particles->SetActive(isArtifact);
}

const Providers::ItemModel& UIRewardPanelArtifact::GetMainArtifactInfo(
    Services::RewardData& data, const Providers::ItemsProvider& items) {
    data.ArtifactLevel = std::clamp(data.ArtifactLevel, 0, LastLevel(items));
    return items.Provide()[static_cast<std::size_t>(data.ArtifactLevel)];
}

const Providers::ItemModel& UIRewardPanelArtifact::GetSideArtifactInfo(
    const Services::RewardData& data, const Providers::ItemsProvider& items) {
    // Level 0 has no lower neighbour, so the sides then show the same artifact as the middle.
    const std::int32_t index = std::min(std::max(data.ArtifactLevel - 1, 0), LastLevel(items));
    return items.Provide()[static_cast<std::size_t>(index)];
}

// ---- score and record -------------------------------------------------------------------------

void UIRewardPanelScore::Initialize(const Services::RewardData& data) {
    // A panel whose State is set to Artifact stays hidden, even for an artifact reward.
    const bool isActive =
        (State == RewardStates::Score || State == RewardStates::Record) && State == data.State;
    GetGameObject().SetActive(isActive);
    Particles->SetActive(isActive);
    if (isActive) {
        TextScore->SetText(std::to_string(data.Score));
    }
}

// ---- booster rows -----------------------------------------------------------------------------

void UIRewardPanelReward::Initialize(const Services::RewardData& data) {
    const auto count = [&data](RewardTypes type) {
        switch (type) {
            case RewardTypes::Undo:
                return data.UndoBoosterCount;
            case RewardTypes::Upgrade:
                return data.UpgradeBoosterCount;
            case RewardTypes::Destroy:
                return data.DestroyBoosterCount;
            case RewardTypes::Separator:
                break;
        }
        return 0;
    };
    // Each row starts hidden, separators too, so nothing stays from the previous reward; only
    // boosters with a count above 0 come back.
    for (const RewardInfo& info : Rewards) {
        info.Item->SetActive(false);
        if (info.Type != RewardTypes::Separator && count(info.Type) > 0) {
            info.Item->SetActive(true);
            // "{0} <color=#55B950>{1}": the count, then the booster's name in green.
            info.TextReward->SetText(std::to_string(count(info.Type)) + " <color=#55B950>" +
                                     std::string(ToString(info.Type)));
        }
    }
    // Shows the entry just before each shown row but the first, so a separator must sit directly
    // ahead of its row. For Undo, Separator, Upgrade, Separator, Destroy with no Upgrade granted,
    // only the separator at index 3 is shown.
    bool isEarlierActive = false;
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        const RewardInfo& info = Rewards[i];
        if (info.Type == RewardTypes::Separator || !info.Item->ActiveSelf()) {
            continue;
        }
        if (isEarlierActive && i > 0) {
            Rewards[i - 1].Item->SetActive(true);
        }
        isEarlierActive = true;
    }
}

// ---- collect button ---------------------------------------------------------------------------

void UIRewardButtonCollect::Initialize(const Services::RewardData& data) {
    TextMultiplier->SetText("X" + std::to_string(data.RewardMultiplier));
}

}  // namespace Game::Menus
