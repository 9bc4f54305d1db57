/*
 * Wires the ads into the container as a chain: the run's AdsSetup leads to one loaded settings
 * file, which feeds both the ad network and the ad units of the advertiser inside the mediator.
 * The setup sits in a function-local static shared by its setter and the AdsFile factory, so
 * SetAdsSetup has to run before that factory does; a later call would not reach settings already
 * loaded. StartAds comes last, since it resolves the mediator and with it the rest of the chain.
 */
#include "bootstrap/AdsRegistration.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "platform/advertise/AdMediator.h"
#include "platform/advertise/AdmobAdvertise.h"
#include "platform/advertise/AdsSettings.h"
#include "sdk/adnetwork/Network.h"

// Must stand ahead of the first use that would instantiate the trait for Network, as the language
// demands of an explicit specialisation.
template <>
struct Frame::ShortNameTrait<Sdk::AdNetwork::Network> {
    static constexpr std::string_view Value = "AdNetwork";
};

namespace Game {
namespace {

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
        // Set after the load, because the line before assigns the whole settings object and would
        // wipe it.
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
        // Debug mode also holds in the editor when the build itself is no debug build.
        configuration.IsDebug =
            Engine::Application::IsEditor() || Engine::Application::IsDebugBuild();
        configuration.DebugDeviceId = units.testDevice;

        auto mediator = std::make_shared<Services::AdMediator>();
        mediator->AdvertiseService = std::make_shared<Platform::Advertise::AdmobAdvertise>(
            std::move(configuration), c.Resolve<Sdk::AdNetwork::Network>());
        mediator->IsBannerEnabled = c.Resolve<Frame::Signals::Parameter<bool>>("IsBannerEnabled");
        mediator->IsInterstitialEnabled =
            c.Resolve<Frame::Signals::Parameter<bool>>("IsInterstitialEnabled");
        return mediator;
    });
}

void StartAds(Frame::Container& container) {
    container.Resolve<Services::AdMediator>()->Initialize();
}

}  // namespace Game
