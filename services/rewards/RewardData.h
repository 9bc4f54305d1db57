#pragma once

#include <cstdint>
#include <tuple>

#include "engine/prefs/JsonRecord.h"

namespace Game::Services {

// What a reward window shows and grants. The reward window names these `UIReward::States`
// and `UIReward::Data`; they live here so that the reward service, below the screens, can
// build and persist them.
enum class RewardStates : std::int32_t { Artifact = 0, Score = 1, Record = 2 };

struct RewardData {
    RewardStates State = RewardStates::Artifact;
    std::int32_t ArtifactLevel = 0;
    std::int64_t Score = 0;
    std::int32_t UndoBoosterCount = 0;
    std::int32_t DestroyBoosterCount = 0;
    std::int32_t UpgradeBoosterCount = 0;
    std::int32_t RewardMultiplier = 0;

    static RewardData CreateScore(std::int64_t score, std::int32_t rewardMultiplier,
                                  std::int32_t undoCount, std::int32_t destroyCount,
                                  std::int32_t upgradeCount) {
        return {RewardStates::Score, 0, score, undoCount, destroyCount, upgradeCount,
                rewardMultiplier};
    }
    static RewardData CreateRecord(std::int64_t score, std::int32_t rewardMultiplier,
                                   std::int32_t undoCount, std::int32_t destroyCount,
                                   std::int32_t upgradeCount) {
        return {RewardStates::Record, 0, score, undoCount, destroyCount, upgradeCount,
                rewardMultiplier};
    }
    static RewardData CreateArtifact(std::int32_t artifactLevel, std::int32_t rewardMultiplier,
                                     std::int32_t undoCount, std::int32_t destroyCount,
                                     std::int32_t upgradeCount) {
        return {RewardStates::Artifact, artifactLevel,   0, undoCount, destroyCount,
                upgradeCount,           rewardMultiplier};
    }

    bool operator==(const RewardData&) const = default;

    static constexpr auto JsonMembers() {
        using Engine::Json::Member;
        return std::make_tuple(Member("State", &RewardData::State),
                               Member("ArtifactLevel", &RewardData::ArtifactLevel),
                               Member("Score", &RewardData::Score),
                               Member("UndoBoosterCount", &RewardData::UndoBoosterCount),
                               Member("DestroyBoosterCount", &RewardData::DestroyBoosterCount),
                               Member("UpgradeBoosterCount", &RewardData::UpgradeBoosterCount),
                               Member("RewardMultiplier", &RewardData::RewardMultiplier));
    }
};

// The window the pump shows each reward in. The reward screen derives from it, so the
// service can ask the popup router for it without knowing the screen.
class IRewardWindow {
public:
    virtual ~IRewardWindow() = default;
};

}  // namespace Game::Services
