#pragma once

// The real game with a scripted advertiser in place of the ad network: each rewarded video and
// interstitial waits on a promise the test completes, so a test decides every outcome and sees
// what happens while a video plays. Analytics events are read from the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/Future.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "platform/advertise/AdMediator.h"
#include "platform/advertise/IAdvertise.h"
#include "screens/UIContinue.h"
#include "screens/UIHome.h"
#include "screens/UIShop.h"
#include "screens/UIWin.h"
#include "tests/bootstrap/GameHarness.h"
#include "windows/routing/IRouter.h"

namespace GameSupport {

class ScriptedAdvertise final : public Platform::Advertise::IAdvertise {
public:
    using RewardedStatuses = Platform::Advertise::RewardedStatuses;
    using InterstitialStatuses = Platform::Advertise::InterstitialStatuses;

    bool CanShowRewarded = true;
    bool CanShowInterstitial = false;
    std::vector<Engine::Tasks::Promise<RewardedStatuses>> Rewarded;
    std::vector<Engine::Tasks::Promise<InterstitialStatuses>> Interstitials;

    void Initialize() override {}
    bool RewardedCanShow() const override { return CanShowRewarded; }
    Engine::Tasks::Future<RewardedStatuses> RewardedShow() override {
        return Rewarded.emplace_back().GetFuture();
    }
    bool InterstitialCanShow() const override { return CanShowInterstitial; }
    Engine::Tasks::Future<InterstitialStatuses> InterstitialShow() override {
        return Interstitials.emplace_back().GetFuture();
    }
    void BannerShow() override {}
    bool BannerIsShown() const override { return false; }
    void BannerHide() override {}
};

class ScreensTest : public GameTest {
protected:
    // The game with the scripted advertiser; a returning player unless firstLaunch.
    void BootScripted(bool firstLaunch = false) {
        Boot();
        Container().Resolve<Game::Services::AdMediator>()->AdvertiseService = Ads;
        // Every milestone already rewarded: no reward popup takes the offer's place.
        Parameter<std::int64_t>("RewardArtifact")->SetValue(11);
        Parameter<std::int64_t>("RewardScore")->SetValue(1'000'000'000);
        Parameter<std::int64_t>("RewardRecord")->SetValue(1'000'000'000);
        if (!firstLaunch) {
            Parameter<std::int64_t>("ScoreMax")->SetValue(10);
        }
    }

    template <class W>
    W& Window() {
        return *Container().Resolve<W>();
    }
    Frame::Routing::IRouter& Popups() {
        return *Container().Resolve<Frame::Routing::IRouter>("Popups");
    }
    Frame::Routing::IRouter& Menus() {
        return *Container().Resolve<Frame::Routing::IRouter>("Menus");
    }
    // The root object of that name in the scene.
    static Engine::GameObject* SceneObject(std::string_view name) {
        for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
            if (Engine::Scene::Root(i)->Name() == name) {
                return Engine::Scene::Root(i);
            }
        }
        return nullptr;
    }
    // The analytics events sent, in order.
    std::vector<std::string> Events() const { return LinesAfter("[AnalyticsIntegration] "); }
    bool Sent(std::string_view event) const {
        const auto events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    long Count(std::string_view event) const {
        const auto events = Events();
        return std::count(events.begin(), events.end(), event);
    }

    // Steps until the condition holds (at most limit frames).
    template <class F>
    bool StepUntil(F&& condition, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Step(1);
        }
        return condition();
    }

    // A board whose swipe to the right leaves no move: the continue offer follows.
    void LoseTheGame() {
        SetBoard({"1234", "2345", "3456", "567."});
        Swipe(Game::Mechanics::Directions::Right);
        ASSERT_TRUE(
            StepUntil([this] { return Window<Game::Menus::UIContinue>().IsReadyForClose(); }));
    }

    // A press and release on the named graphic below the window, as a player's finger.
    void Click(const Frame::Routing::Window& window, std::string_view name) {
        const Engine::Graphic* graphic = Find(window.GetGameObject(), name);
        ASSERT_NE(graphic, nullptr) << name;
        const auto at = Engine::EventSystem::ScreenCentre(*graphic);
        ASSERT_TRUE(at.has_value()) << name << " is not drawn";
        MouseDown(*at);
        Step(1);
        MouseUp(*at);
        Step(1);
    }

    std::shared_ptr<ScriptedAdvertise> Ads = std::make_shared<ScriptedAdvertise>();

    // The active graphic of that name below the root, or none.
    static const Engine::Graphic* Find(const Engine::GameObject& root, std::string_view name) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const Engine::GameObject& child = *root.Child(i);
            if (child.Name() == name && child.ActiveInHierarchy()) {
                if (const auto* graphic = child.GetComponent<Engine::Graphic>()) {
                    return graphic;
                }
            }
            if (const auto* found = Find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace GameSupport
