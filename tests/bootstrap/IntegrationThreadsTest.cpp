/*
 * Checks that the first call to Instance builds one object carrying the services, that later calls
 * hand back the same ones, and that the object belongs to the scene, so clearing the scene removes
 * it. The first three tests never boot the game, so the scene holds just what they create. The
 * last one boots it and compares the services in the game's container with those of the
 * integration.
 */
#include "bootstrap/Integration.h"

#include <gtest/gtest.h>

#include "bootstrap/ShortNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using Platform::Integration;

// The analytics service on the integration object runs the SDK's worker.
class IntegrationThreadsTest : public GameSupport::GameTest {};

TEST_F(IntegrationThreadsTest, TheFirstCallMakesOneObjectWithEveryServiceAndLaterCallsKeepThem) {
    auto& integration = Integration::Instance();
    auto& object = integration.GetGameObject();
    EXPECT_EQ(object.Name(), "Integration");
    EXPECT_EQ(object.GetComponent<Integration>(), &integration);
    EXPECT_EQ(object.GetComponent<Platform::Analytics::AnalyticsService>(),
              integration.GetAnalytics());
    ASSERT_NE(integration.GetAnalytics(), nullptr);
    ASSERT_NE(integration.GetSoundsPlayer(), nullptr);
    ASSERT_NE(integration.GetLocalNotifications(), nullptr);
    ASSERT_NE(integration.GetStorage(), nullptr);
    ASSERT_NE(integration.GetLoader(), nullptr);
    ASSERT_NE(integration.GetPlayService(), nullptr);
    ASSERT_NE(integration.GetScoreService(), nullptr);

    const auto sounds = integration.GetSoundsPlayer();
    const auto score = integration.GetScoreService();
    // Counted after the first call, so a second object made by the next call would show as one
    // root more.
    const auto roots = Engine::Scene::RootCount();
    auto& again = Integration::Instance();
    EXPECT_EQ(&again, &integration);
    EXPECT_EQ(again.GetSoundsPlayer(), sounds);
    EXPECT_EQ(again.GetScoreService(), score);
    EXPECT_EQ(Engine::Scene::RootCount(), roots);
}

TEST_F(IntegrationThreadsTest, TheObjectIsAmongThePersistentRootsAheadOfTheScenesOwn) {
    // Created before the integration object, which must still come out as root 0: the order of
    // creation does not decide.
    Engine::GameObject::Create("Scenery");
    auto& object = Integration::Instance().GetGameObject();
    ASSERT_EQ(Engine::Scene::RootCount(), 2u);
    EXPECT_EQ(Engine::Scene::Root(0), &object);
}

TEST_F(IntegrationThreadsTest, AClearedSceneTakesTheObjectAndTheNextCallMakesANewOne) {
    // Holding this shared pointer keeps the old service alive past the clear, so the new service
    // cannot land at the same address and pass for the old one.
    const auto score = Integration::Instance().GetScoreService();
    Engine::Scene::Clear();
    EXPECT_EQ(Engine::Scene::RootCount(), 0u);
    auto& fresh = Integration::Instance();
    EXPECT_EQ(fresh.GetGameObject().Name(), "Integration");
    EXPECT_NE(fresh.GetScoreService(), score);
}

TEST_F(IntegrationThreadsTest, TheGameTakesItsSoundsAnalyticsAndLeaderboardFromTheIntegration) {
    Boot();
    const auto& integration = Integration::Instance();
    EXPECT_EQ(Container().Resolve<Platform::SoundPlayer::SoundsPlayer>(),
              integration.GetSoundsPlayer());
    // The integration hands out its analytics component as a plain pointer, hence the get().
    EXPECT_EQ(Container().Resolve<Platform::Analytics::AnalyticsService>().get(),
              integration.GetAnalytics());
    EXPECT_EQ(Container().Resolve<Platform::Score::ScoreService>(), integration.GetScoreService());
}

}  // namespace
