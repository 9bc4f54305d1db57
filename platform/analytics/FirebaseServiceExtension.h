#pragma once

#include "platform/analytics/AnalyticsData.h"
#include "platform/analytics/ModelPlayerStat.h"

namespace Game::Services {

struct FirebaseServiceExtension {
    // Appends "score", "score_max", "item_level", "item_level_max", "booster_undo_count",
    // "booster_destroy_count" and "booster_upgrade_count", in this order, as 64-bit integers
    // read now.
    static Platform::Analytics::AnalyticsData& AddPlayerStat(
        Platform::Analytics::AnalyticsData& analyticsData,
        const DefaultNamespace::ModelPlayerStat& stat);
};

}  // namespace Game::Services
