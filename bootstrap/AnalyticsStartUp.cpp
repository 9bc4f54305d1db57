/*
 * Registers the analytics objects and the remote key table, starts the service with that table and
 * adds the developer screen over it. The service itself belongs to the platform integration, and
 * the container only hands it out. Registration builds nothing: the factories run on resolve, so
 * StartAnalytics needs the parameters, the ads and the table registered beforehand.
 */
#include "bootstrap/AnalyticsStartUp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Integration.h"
#include "bootstrap/SharedParameters.h"
#include "engine/ui/Font.h"
#include "framework/Container.h"
#include "platform/PackageIdentifier.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/FirebaseService.h"
#include "platform/analytics/ModelPlayerStat.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "platform/developer/Configuration.h"
#include "prefabs/developer/ConfigurationScreen.h"

namespace Game {
namespace {

using Frame::Container;
using Platform::Analytics::AnalyticsService;
using Platform::Analytics::RemoteConfigParameters;
using SharedParameters::Resolve;
namespace Shared = SharedParameters;

}  // namespace

void RegisterRemoteConfigParameters(Container& container) {
    // The first callback makes an empty table and the second fills it. Filling resolves the ad
    // network for its default pacing, so the first resolve of this table also creates the network
    // and reads the ad settings.
    container.Register<RemoteConfigParameters>(
        [](Container&) { return std::make_shared<RemoteConfigParameters>(); },
        [](Container& c, RemoteConfigParameters& table) {
            SharedParameters::AddRemoteKeys(table, c);
            AddAdsRemoteKeys(table, c);
        });
}

void RegisterAnalytics(Container& container) {
    // The model is given the shared parameters that the rest of the game writes to, not numbers
    // read at this moment.
    container.Register<DefaultNamespace::ModelPlayerStat>([](Container& c) {
        auto model = std::make_shared<DefaultNamespace::ModelPlayerStat>();
        model->Score = Resolve(c, Shared::Score);
        model->ScoreMax = Resolve(c, Shared::ScoreMax);
        model->ItemLevel = Resolve(c, Shared::ItemLevel);
        model->ItemLevelMax = Resolve(c, Shared::ItemLevelMax);
        model->BoosterUndoCount = Resolve(c, Shared::BoosterUndoCount);
        model->BoosterUpgradeCount = Resolve(c, Shared::BoosterUpgradeCount);
        model->BoosterDestroyCount = Resolve(c, Shared::BoosterDestroyCount);
        return model;
    });
    // A component of the integration object, so its lifetime follows that scene object and not
    // this container.
    container.Register<AnalyticsService>(
        [](Container&) { return Platform::Integration::Instance().GetAnalytics(); });
    container.Register<Services::AnalyticsIntegration>([](Container& c) {
        return std::make_shared<Services::AnalyticsIntegration>(
            std::make_unique<Services::FirebaseService>(
                c.Resolve<AnalyticsService>(), c.Resolve<DefaultNamespace::ModelPlayerStat>(),
                Resolve(c, Shared::RoundNumber)));
    });
}

// Resolving the table in the argument list fills it before Initialize is entered, so the service
// starts with the full set of keys.
Engine::Tasks::Future<bool> StartAnalytics(Container& container) {
    const std::string identifier(Platform::PackageIdentifier);
    return container.Resolve<AnalyticsService>()->Initialize(
        "", identifier, identifier, false, container.Resolve<RemoteConfigParameters>());
}

void AddDeveloperScreen(Container& container) {
    auto* screen = Prefabs::Developer::BuildConfigurationScreen(
        Engine::Font::Default(), *container.Resolve<AnalyticsService>(), true);
    Prefabs::Developer::AddConfigurationToggle(screen->GetGameObject());
}

}  // namespace Game
