#include "bootstrap/AnalyticsStartUp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bootstrap/AdsRegistration.h"
#include "bootstrap/Integration.h"
#include "engine/ui/Font.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "platform/PackageIdentifier.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/FirebaseService.h"
#include "platform/analytics/ModelPlayerStat.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "platform/test/Configuration.h"
#include "scene/demo/ConfigurationScreen.h"

namespace Game {
namespace {

using Frame::Container;
using Frame::Signals::Parameter;
using Platform::Analytics::AnalyticsService;
using Platform::Analytics::RemoteConfigParameters;

void AddSwitch(RemoteConfigParameters& table, Container& container, std::string key,
               std::string_view parameterName) {
    auto parameter = container.Resolve<Parameter<bool>>(parameterName);
    table.Add<bool>(
        std::move(key), [parameter](const bool& value) { parameter->SetValue(value); }, true);
}

}  // namespace

void RegisterRemoteConfigParameters(Container& container) {
    container.Register<RemoteConfigParameters>(
        [](Container&) { return std::make_shared<RemoteConfigParameters>(); },
        [](Container& c, RemoteConfigParameters& table) {
            AddSwitch(table, c, "is_banner_enabled", "IsBannerEnabled");
            AddSwitch(table, c, "is_interstitial_enabled", "IsInterstitialEnabled");
            AddAdsRemoteKeys(table, c);
        });
}

void RegisterAnalytics(Container& container) {
    container.Register<DefaultNamespace::ModelPlayerStat>([](Container& c) {
        const auto stat = [&c](std::string_view name) {
            return c.Resolve<Parameter<std::int64_t>>(name);
        };
        auto model = std::make_shared<DefaultNamespace::ModelPlayerStat>();
        model->Score = stat("Score");
        model->ScoreMax = stat("ScoreMax");
        model->ItemLevel = stat("ItemLevel");
        model->ItemLevelMax = stat("ItemLevelMax");
        model->BoosterUndoCount = stat("BoosterUndoCount");
        model->BoosterUpgradeCount = stat("BoosterUpgradeCount");
        model->BoosterDestroyCount = stat("BoosterDestroyCount");
        return model;
    });
    container.Register<AnalyticsService>(
        [](Container&) { return Platform::Integration::Instance().GetAnalytics(); });
    container.Register<Services::AnalyticsIntegration>([](Container& c) {
        return std::make_shared<Services::AnalyticsIntegration>(
            std::make_unique<Services::FirebaseService>(
                c.Resolve<AnalyticsService>(), c.Resolve<DefaultNamespace::ModelPlayerStat>(),
                c.Resolve<Parameter<std::int32_t>>("RoundNumber")));
    });
}

Engine::Tasks::Future<bool> StartAnalytics(Container& container) {
    const std::string identifier(Platform::PackageIdentifier);
    return container.Resolve<AnalyticsService>()->Initialize(
        "", identifier, identifier, false, container.Resolve<RemoteConfigParameters>());
}

void AddDeveloperScreen(Container& container) {
    auto* screen = Scenes::Demo::BuildConfigurationScreen(
        Engine::Font::Default(), *container.Resolve<AnalyticsService>(), true);
    Scenes::Demo::AddConfigurationToggle(screen->GetGameObject());
}

}  // namespace Game
