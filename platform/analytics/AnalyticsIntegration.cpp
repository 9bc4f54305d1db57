#include "platform/analytics/AnalyticsIntegration.h"

#include <string>

#include "engine/core/Log.h"

namespace Game::Services {

void AnalyticsIntegration::Write(std::string_view name) {
    Engine::Log::Debug("[AnalyticsIntegration] " + std::string(name));
}

void AnalyticsIntegration::OnPlayButtonClicked() {
    Write("OnPlayButtonClicked");
}

void AnalyticsIntegration::OnNextRound() {
    Write("OnNextRound");
}

}  // namespace Game::Services
