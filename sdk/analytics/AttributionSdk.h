#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/analytics/detail/JsonLinesFile.h"

namespace Sdk::Analytics {

// Our stand-in for the install-attribution SDK: a developer key, an application identifier, a
// start, and events with text values appended to attribution.jsonl in the data directory.
// Safe from any thread.
class AttributionSdk {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    explicit AttributionSdk(std::optional<std::filesystem::path> dataDirectory,
                            JsonLinesLimits limits = {});

    void Init(std::string devKey);
    void SetIsDebug(bool debug);
    void SetAppId(std::string appId);
    void Start();
    bool IsStarted() const;

    void TrackEvent(std::string_view name, const Values& values);

private:
    JsonLinesFile mEvents;
    mutable std::mutex mMutex;
    std::string mDevKey;
    std::string mAppId;
    bool mIsDebug = false;
    bool mIsStarted = false;
};

}  // namespace Sdk::Analytics
