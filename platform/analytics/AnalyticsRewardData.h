#pragma once

#include <cstdint>
#include <string>

namespace Game::Services {

// What the reward events report of a reward: the reward window's record, with its state by
// name ("Artifact", "Score" or "Record"). The window lives above this layer, so it hands over
// this copy.
struct AnalyticsRewardData {
    std::string State;
    std::int32_t ArtifactLevel = 0;
    std::int64_t Score = 0;
    std::int32_t UndoBoosterCount = 0;
    std::int32_t UpgradeBoosterCount = 0;
    std::int32_t DestroyBoosterCount = 0;
};

}  // namespace Game::Services
