/*
 * Holds the identifiers and flags under mMutex and writes events as JSON lines. TrackEvent does
 * not take mMutex, because mEvents has a lock of its own, and it writes whether or not Start was
 * called.
 */
#include "sdk/analytics/AttributionSdk.h"

#include "engine/core/Log.h"
#include "sdk/analytics/detail/EventLine.h"

namespace Sdk::Analytics {

AttributionSdk::AttributionSdk(std::optional<std::filesystem::path> dataDirectory,
                               JsonLinesLimits limits)
    : mEvents(dataDirectory ? std::optional(*dataDirectory / "attribution.jsonl") : std::nullopt,
              limits) {}

void AttributionSdk::Init(std::string devKey) {
    std::lock_guard lock(mMutex);
    mDevKey = std::move(devKey);
}

void AttributionSdk::SetIsDebug(bool debug) {
    std::lock_guard lock(mMutex);
    mIsDebug = debug;
}

void AttributionSdk::SetAppId(std::string appId) {
    std::lock_guard lock(mMutex);
    mAppId = std::move(appId);
}

void AttributionSdk::Start() {
    std::lock_guard lock(mMutex);
    mIsStarted = true;
    // The debug flag and the identifier are read here, so they have to be set before Start to show
    // in the line.
    if (mIsDebug) {
        Engine::Log::Debug("[AttributionSdk.Start] " + mAppId + " started");
    }
}

bool AttributionSdk::IsStarted() const {
    std::lock_guard lock(mMutex);
    return mIsStarted;
}

void AttributionSdk::TrackEvent(std::string_view name, const Values& values) {
    EventParameters parameters;
    parameters.reserve(values.size());
    // Values stay text: "5" is stored as a string, not as a number.
    for (const auto& [key, value] : values) {
        parameters.emplace_back(key, value);
    }
    mEvents.Append(EventLine(NowUnixMilliseconds(), name, parameters));
}

}  // namespace Sdk::Analytics
