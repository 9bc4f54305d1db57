/*
 * Serves configuration text from two layers, active values over the game's defaults, with a third
 * set of fetched values waiting for activation. Fetch fills the waiting set on the worker and
 * Activate moves it into the active layer; until then GetValue does not see it. One mutex guards
 * all three.
 */
#include "sdk/analytics/RemoteConfig.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Json.h"
#include "sdk/analytics/Schedule.h"

namespace Sdk::Analytics {

// Text is returned as it is, because dumping it as JSON would add quotes.
std::string ToText(const ConfigValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return std::visit([](const auto& v) { return Engine::Json::Dump(nlohmann::json(v)); }, value);
}

RemoteConfig::RemoteConfig(Engine::Tasks::Worker& worker, double fetchDelaySeconds,
                           std::optional<std::filesystem::path> file)
    : mWorker(worker), mFetchDelay(fetchDelaySeconds), mFile(std::move(file)) {}

void RemoteConfig::SetDefaults(const std::map<std::string, ConfigValue>& defaults) {
    std::lock_guard lock(mMutex);
    // Each call replaces the whole set: a default missing from the new map is gone.
    mDefaults.clear();
    for (const auto& [key, value] : defaults) {
        mDefaults[key] = ToText(value);
    }
}

void RemoteConfig::Fetch(std::function<void(FetchStatus)> onDone) {
    Schedule(
        mWorker, [this, onDone = std::move(onDone)] { onDone(ReadFile()); }, mFetchDelay);
}

FetchStatus RemoteConfig::ReadFile() {
    if (!mFile) {
        return FetchStatus::Failure;
    }
    std::ifstream in(*mFile, std::ios::binary);
    if (!in) {
        return FetchStatus::Failure;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = RemoteConfigFile::Parse(text.str());
    if (const auto* error = std::get_if<RemoteConfigFile::Error>(&parsed)) {
        Engine::Log::Error("[RemoteConfig.Fetch] " + mFile->string() + ": " + error->message);
        return FetchStatus::Failure;
    }
    // Locked only now, so readers do not wait while the file is read and parsed. An earlier set
    // not yet activated is replaced.
    std::lock_guard lock(mMutex);
    mFetched = std::move(std::get<RemoteConfigFile::Values>(parsed));
    return FetchStatus::Success;
}

bool RemoteConfig::Activate() {
    std::lock_guard lock(mMutex);
    if (!mFetched) {
        return false;
    }
    // Replaces the whole active set, so a key missing from the new file falls back to its default.
    mActive = std::move(*mFetched);
    // A moved-from optional still holds a value; without the reset the next Activate would return
    // true again and empty the active set.
    mFetched.reset();
    return true;
}

std::string RemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mMutex);
    if (const auto active = mActive.find(key); active != mActive.end()) {
        return active->second;
    }
    if (const auto fallback = mDefaults.find(key); fallback != mDefaults.end()) {
        return fallback->second;
    }
    return {};
}

}  // namespace Sdk::Analytics
