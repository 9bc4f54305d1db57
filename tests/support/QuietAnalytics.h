#pragma once

// The game's analytics events over a service that is never started: every event is kept in its
// buffer and goes nowhere, for tests of callers that only need the events to be there.

#include <cstdint>
#include <memory>

#include "engine/scene/GameObject.h"
#include "framework/signals/Parameter.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/FirebaseService.h"
#include "platform/analytics/ModelPlayerStat.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"

namespace Support {

// The service is a scene component: call this inside a test's scene.
inline std::shared_ptr<Game::Services::AnalyticsIntegration> QuietAnalytics() {
    auto sdk = std::make_shared<Sdk::Analytics::AnalyticsSdk>(
        Sdk::Analytics::AnalyticsSdk::Options{{}, std::nullopt, std::nullopt});
    auto attribution = std::make_shared<Sdk::Analytics::AttributionSdk>(std::nullopt);
    auto* service = Engine::GameObject::Create("Analytics")
                        ->AddComponent<Platform::Analytics::AnalyticsService>(sdk, attribution);
    auto stat = std::make_shared<DefaultNamespace::ModelPlayerStat>();
    for (auto* field :
         {&stat->Score, &stat->ScoreMax, &stat->ItemLevel, &stat->ItemLevelMax,
          &stat->BoosterUndoCount, &stat->BoosterUpgradeCount, &stat->BoosterDestroyCount}) {
        *field = std::make_shared<Frame::Signals::Parameter<std::int64_t>>(0);
    }
    return std::make_shared<Game::Services::AnalyticsIntegration>(
        std::make_unique<Game::Services::FirebaseService>(
            std::shared_ptr<Platform::Analytics::AnalyticsService>(std::shared_ptr<void>{},
                                                                   service),
            stat, std::make_shared<Frame::Signals::Parameter<std::int32_t>>(0)));
}

}  // namespace Support
