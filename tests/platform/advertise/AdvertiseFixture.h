#pragma once

// The ad-network advertiser on a real local network, in the real frame loop at a fixed delta.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "platform/advertise/AdmobAdvertise.h"
#include "sdk/adnetwork/Network.h"
#include "tests/support/EngineTest.h"

namespace AdSupport {

class AdvertiseFixture : public Support::EngineTest {
protected:
    static constexpr float Delta = 0.1f;

    AdvertiseFixture() {
        SetFrameDelta(Delta);
        settings.startDelay = 0.1;
        settings.banner.latency = 0.3;
        settings.interstitial.latency = 0.3;
        settings.rewarded.latency = 0.3;
        configuration.AdUnitIdBanner = "unit-banner";
        configuration.AdUnitIdInterstitial = "unit-interstitial";
        configuration.AdUnitIdRewarded = "unit-rewarded";
        configuration.DebugDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    }
    ~AdvertiseFixture() override {
        advertise.reset();
        network.reset();
    }

    // Builds the network and the advertiser from the settings and configuration as they are.
    Platform::Advertise::AdmobAdvertise& Make() {
        network = std::make_shared<Sdk::AdNetwork::Network>(settings);
        advertise = std::make_unique<Platform::Advertise::AdmobAdvertise>(configuration, network);
        return *advertise;
    }

    // Steps until the condition holds, at most `limit` frames; false on time-out.
    bool StepUntil(const std::function<bool()>& condition, int limit = 200) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Step();
        }
        return condition();
    }

    // Initialises and steps until every format has loaded.
    void StartLoaded() {
        auto& ad = Make();
        ad.Initialize();
        ASSERT_TRUE(StepUntil([&ad] {
            return ad.BannerCanShow() && ad.InterstitialCanShow() && ad.RewardedCanShow();
        }));
    }

    // Lines that are exactly this text.
    std::size_t CountLines(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) {
            count += line.message == text ? 1 : 0;
        }
        return count;
    }

    Sdk::AdNetwork::Settings settings;
    Platform::Advertise::AdmobAdvertise::Configuration configuration;
    std::shared_ptr<Sdk::AdNetwork::Network> network;
    std::unique_ptr<Platform::Advertise::AdmobAdvertise> advertise;
    Engine::LogCapture log;
};

}  // namespace AdSupport
