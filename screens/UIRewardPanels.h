#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/ItemModel.h"
#include "engine/scene/Component.h"
#include "services/rewards/RewardData.h"

namespace Engine {
class GameObject;
class Image;
class SpriteAtlas;
class Text;
}  // namespace Engine
namespace Game::Providers {
class ItemsProvider;
}

// The parts of the reward window, each a component of its own object in the scene.
namespace Game::Menus {

// The new artifact between two copies of the one it was merged from, each on its glow.
class UIRewardPanelArtifact final : public Engine::Component {
public:
    Engine::Text* TextName = nullptr;
    Engine::Image* ArtifactMain = nullptr;
    Engine::Image* ArtifactLeft = nullptr;
    Engine::Image* ArtifactRight = nullptr;
    Engine::Image* ArtifactMainGlow = nullptr;
    Engine::Image* ArtifactLeftGlow = nullptr;
    Engine::Image* ArtifactRightGlow = nullptr;
    Engine::GameObject* Particles = nullptr;

    UIRewardPanelArtifact() = default;
    UIRewardPanelArtifact(const UIRewardPanelArtifact&) = default;

    // Active for artifact rewards only; clamps data's level into the catalogue.
    void Initialize(Services::RewardData& data, const Engine::SpriteAtlas& atlas,
                    const Providers::ItemsProvider& items);
    static const Providers::ItemModel& GetMainArtifactInfo(Services::RewardData& data,
                                                           const Providers::ItemsProvider& items);
    static const Providers::ItemModel& GetSideArtifactInfo(const Services::RewardData& data,
                                                           const Providers::ItemsProvider& items);

private:
    const Engine::SpriteAtlas* mAtlas = nullptr;
    const Providers::ItemsProvider* mItems = nullptr;
};

// The score reached, or the record beaten: State says which of the two this panel is.
class UIRewardPanelScore final : public Engine::Component {
public:
    Engine::GameObject* Particles = nullptr;
    Engine::Text* TextScore = nullptr;
    Services::RewardStates State = Services::RewardStates::Score;

    UIRewardPanelScore() = default;
    UIRewardPanelScore(const UIRewardPanelScore&) = default;

    void Initialize(const Services::RewardData& data);
};

// The boosters granted, one row each, with a separator between two shown rows.
class UIRewardPanelReward final : public Engine::Component {
public:
    enum class RewardTypes : std::int32_t { Undo = 0, Upgrade = 1, Destroy = 2, Separator = 3 };

    struct RewardInfo {
        RewardTypes Type = RewardTypes::Separator;
        Engine::GameObject* Item = nullptr;
        Engine::Text* TextReward = nullptr;
    };

    std::vector<RewardInfo> Rewards;

    UIRewardPanelReward() = default;
    UIRewardPanelReward(const UIRewardPanelReward&) = default;

    void Initialize(const Services::RewardData& data);

    static constexpr std::string_view ToString(RewardTypes type) {
        switch (type) {
            case RewardTypes::Undo:
                return "Undo";
            case RewardTypes::Upgrade:
                return "Upgrade";
            case RewardTypes::Destroy:
                return "Destroy";
            case RewardTypes::Separator:
                return "Separator";
        }
        return "";
    }
};

// The video collect button: shows the multiplier.
class UIRewardButtonCollect final : public Engine::Component {
public:
    Engine::Text* TextMultiplier = nullptr;

    UIRewardButtonCollect() = default;
    UIRewardButtonCollect(const UIRewardButtonCollect&) = default;

    void Initialize(const Services::RewardData& data);
};

}  // namespace Game::Menus
