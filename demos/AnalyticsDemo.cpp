/*
 * Builds a scene from a camera, one analytics service component and the configuration screen that
 * works on it. The service takes over both SDK objects, and the screen receives the service by
 * reference, so the service is created first.
 */
#include "demos/AnalyticsDemo.h"

#include <memory>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "platform/analytics/AnalyticsService.h"
#include "prefabs/developer/ConfigurationScreen.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/AttributionSdk.h"

namespace Demos {

void BuildAnalyticsDemo(std::shared_ptr<Engine::Font> font) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor({0.05f, 0.05f, 0.1f, 1.0f});

    auto options = Sdk::Analytics::AnalyticsSdk::DefaultOptions();
    // Has to come before the options are moved into the analytics SDK below, which may leave them
    // empty. Both SDKs are given the same data directory.
    auto attribution = std::make_shared<Sdk::Analytics::AttributionSdk>(options.dataDirectory,
                                                                        options.settings.files);
    auto sdk = std::make_shared<Sdk::Analytics::AnalyticsSdk>(std::move(options));
    auto* analytics = Engine::GameObject::Create("Integration")
                          ->AddComponent<Platform::Analytics::AnalyticsService>(
                              std::move(sdk), std::move(attribution));
    Prefabs::Developer::BuildConfigurationScreen(font, *analytics, false);
}

}  // namespace Demos
