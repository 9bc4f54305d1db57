#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/Messaging.h"
#include "sdk/analytics/RemoteConfig.h"
#include "sdk/analytics/detail/EventLine.h"
#include "sdk/analytics/detail/JsonLinesFile.h"

namespace Engine::Tasks {
class Worker;
}

namespace Sdk::Analytics {

// Our stand-in for the analytics SDK with its remote configuration and push messaging. Events
// are appended to analytics.jsonl in the data directory; the remote configuration is read from
// remote-config.json there (or from a file given instead). Its own worker thread completes the
// dependency check, the fetch and the notices, after the delays of its settings.
class AnalyticsSdk {
public:
    struct Options {
        AnalyticsSettings settings;
        // None: events are not kept and there is no remote configuration to fetch.
        std::optional<std::filesystem::path> dataDirectory;
        // Read in place of DATA/remote-config.json when given.
        std::optional<std::filesystem::path> remoteConfigFile;
        // A data directory that cannot be written (dataDirectory is none then): no events are
        // kept, but its remote-config.json is read, as reading needs no write access.
        std::optional<std::filesystem::path> readOnlyDataDirectory;
    };

    explicit AnalyticsSdk(Options options);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Completes on the worker, after the configured delay, with the configured status.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone);
    // Appends the event at once, from any thread.
    void LogEvent(std::string_view name, const EventParameters& parameters);

    RemoteConfig& GetRemoteConfig() { return mRemoteConfig; }
    Messaging& GetMessaging() { return mMessaging; }

    // The options of this process: settings from assets/config/analytics.json (a bad file is one
    // error line and the defaults), the preference store's directory, and the file set below.
    static Options DefaultOptions();
    // The remote configuration to read instead of the data directory's (--remote-config).
    static void SetRemoteConfigFile(std::optional<std::filesystem::path> file);

private:
    const Options mOptions;
    // Destroyed first (see the destructor), so no work runs on members already gone.
    std::unique_ptr<Engine::Tasks::Worker> mWorker;
    JsonLinesFile mEvents;
    RemoteConfig mRemoteConfig;
    Messaging mMessaging;
};

}  // namespace Sdk::Analytics
