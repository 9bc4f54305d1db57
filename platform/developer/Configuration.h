#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine
namespace Platform::Analytics {
class AnalyticsService;
}

namespace Platform::Test {

// The developer screen: starts the analytics service by hand, raises events typed as
// name(key: value, ...) and shows the log as it comes, errors in red.
class Configuration : public Engine::Behaviour {
public:
    struct ParsedEvent {
        bool Success = false;
        std::string Name;
        // In the order first seen; a repeated key keeps its last value.
        std::vector<std::pair<std::string, std::string>> Parameters;
    };

    // The lines the log output keeps; older ones scroll away.
    static constexpr std::size_t MaxLogLines = 100;

    // Set by the scene. The log output may be absent.
    Engine::Text* LogOutput = nullptr;
    Engine::InputField* LogAnalytics = nullptr;
    Engine::InputField* TrackAnalytics = nullptr;
    Analytics::AnalyticsService* Analytics = nullptr;

    void AnalyticsInit();
    void AnalyticsLog();
    void AnalyticsTrack();

    // "name" alone, or "name(key: value, ...)"; anything else fails.
    static ParsedEvent ParseEvent(std::string_view event);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLogMessage(bool isError, std::string_view message);

    std::int32_t mNumber = 0;
    int mLogListener = 0;
    // Log lines may come from any thread; the text changes on the main thread only.
    std::mutex mPendingMutex;
    std::vector<std::string> mPending;
    std::deque<std::string> mLines;
};

}  // namespace Platform::Test
