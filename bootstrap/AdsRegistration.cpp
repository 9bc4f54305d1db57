/*
 * Registers the ad objects with the container as factories that run when something resolves them.
 * The settings entry is built from the stored setup and feeds both the network and the mediator's
 * advertiser, so SetAdsSetup has to run before either is resolved. The remote keys work on the
 * resolved network itself, taking their defaults from its pacing and writing new values back to
 * it. StartAds comes last and resolves the mediator to initialise it.
 */
#include "bootstrap/AdsRegistration.h"

#include <cassert>
#include <memory>
#include <string>
#include <utility>

#include "bootstrap/SharedParameters.h"
#include "engine/core/Application.h"
#include "framework/Container.h"
#include "platform/advertise/AdMediator.h"
#include "platform/advertise/AdmobAdvertise.h"
#include "platform/advertise/AdsSettings.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "sdk/adnetwork/Network.h"

namespace Game {
namespace {

// A function-local static is built on the first call, so the setup exists whenever it is asked for
// and holds the defaults until SetAdsSetup replaces them.
AdsSetup& Setup() {
    static AdsSetup setup;
    return setup;
}

// The network needs the file's load settings, the advertiser its ad units; both read it once.
struct AdsFile {
    static constexpr Frame::TypeName<AdsFile> ShortName{"AdsFile"};
    Platform::Advertise::AdsSettings settings;
};

}  // namespace

void SetAdsSetup(AdsSetup setup) {
    Setup() = std::move(setup);
}

void RegisterAds(Frame::Container& container) {
    using Frame::Container;
    container.Register<AdsFile>([](Container&) {
        auto file = std::make_shared<AdsFile>();
        file->settings = Platform::Advertise::LoadAdsSettings(Setup().settingsFile);
        // Written after the load, because the assignment above replaces the whole settings object
        // and would wipe a flag set earlier.
        file->settings.network.viewerActs = Setup().automaticViewer;
        return file;
    });
    container.Register<Sdk::AdNetwork::Network>([](Container& c) {
        return std::make_shared<Sdk::AdNetwork::Network>(c.Resolve<AdsFile>()->settings.network);
    });
    container.Register<Services::AdMediator>([](Container& c) {
        const auto& units = c.Resolve<AdsFile>()->settings.units;
        Platform::Advertise::AdmobAdvertise::Configuration configuration;
        configuration.AdUnitIdBanner = units.banner;
        configuration.AdUnitIdInterstitial = units.interstitial;
        configuration.AdUnitIdRewarded = units.rewarded;
        configuration.SetBannerPosition(Platform::Advertise::BannerPosition::Bottom);
        configuration.IsTargetedForFamilies = true;
        configuration.IsDebug =
            Engine::Application::IsEditor() || Engine::Application::IsDebugBuild();
        configuration.DebugDeviceId = units.testDevice;

        auto mediator = std::make_shared<Services::AdMediator>();
        mediator->AdvertiseService = std::make_shared<Platform::Advertise::AdmobAdvertise>(
            std::move(configuration), c.Resolve<Sdk::AdNetwork::Network>());
        mediator->IsBannerEnabled = SharedParameters::Resolve(c, SharedParameters::IsBannerEnabled);
        mediator->IsInterstitialEnabled =
            SharedParameters::Resolve(c, SharedParameters::IsInterstitialEnabled);
        return mediator;
    });
}

void AddAdsRemoteKeys(Platform::Analytics::RemoteConfigParameters& table,
                      Frame::Container& container) {
    using Sdk::AdNetwork::InterstitialPacing;
    // Resolving the network here also loads the settings file, which is where the defaults below
    // come from. The setters capture this pointer and share ownership of the network.
    const std::shared_ptr<Sdk::AdNetwork::Network> network =
        container.Resolve<Sdk::AdNetwork::Network>();
    assert(network != nullptr && "the ads are registered before the remote keys are resolved");
    // Both ends are allowed: 0 passes and -1 does not. NaN fails both comparisons and is refused
    // too.
    const auto inRange = [](const float& seconds) {
        return seconds >= 0.0f && seconds <= static_cast<float>(Sdk::AdNetwork::LongestPacing);
    };
    const auto addSeconds = [&](std::string key, double InterstitialPacing::*seconds) {
        table.Add<float>(
            std::move(key),
            [network, seconds](const float& value) {
                // The pacing is read whole, changed in one field and written back, so a new first
                // wait leaves the other key's seconds as they were.
                auto pacing = network->GetInterstitialPacing();
                pacing.*seconds = value;
                network->SetInterstitialPacing(pacing);
            },
            static_cast<float>(network->GetInterstitialPacing().*seconds), inRange);
    };
    addSeconds("interstitial_pacing_seconds", &InterstitialPacing::pacingSeconds);
    addSeconds("interstitial_first_seconds", &InterstitialPacing::firstSeconds);
}

void StartAds(Frame::Container& container) {
    container.Resolve<Services::AdMediator>()->Initialize();
}

}  // namespace Game
