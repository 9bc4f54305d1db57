/*
 * Appends the current value of each player statistic to an event under a fixed name.
 */
#include "platform/analytics/FirebaseServiceExtension.h"

namespace Game::Services {

Platform::Analytics::AnalyticsData& FirebaseServiceExtension::AddPlayerStat(
    Platform::Analytics::AnalyticsData& analyticsData,
    const DefaultNamespace::ModelPlayerStat& stat) {
    // The pointers in stat must all be set, as each is dereferenced unchecked. The returned
    // reference lets a caller go on chaining.
    return analyticsData.Add("score", stat.Score->Value())
        .Add("score_max", stat.ScoreMax->Value())
        .Add("item_level", stat.ItemLevel->Value())
        .Add("item_level_max", stat.ItemLevelMax->Value())
        .Add("booster_undo_count", stat.BoosterUndoCount->Value())
        .Add("booster_destroy_count", stat.BoosterDestroyCount->Value())
        .Add("booster_upgrade_count", stat.BoosterUpgradeCount->Value());
}

}  // namespace Game::Services
