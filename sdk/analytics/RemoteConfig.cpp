/*
 * Moves remote values through two stages before a reader sees them. Fetch has ReadFile run on the
 * worker, which parks the parsed values in mFetched; Activate moves them to mActive; GetValue
 * looks there first and then in mDefaults. mMutex guards all three maps, so a new set replaces the
 * old one in a single step.
 */
#include "sdk/analytics/RemoteConfig.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Json.h"
#include "engine/resources/RegularFile.h"
#include "sdk/analytics/detail/Schedule.h"

namespace Sdk::Analytics {

// Text is returned bare, since dumping it as JSON would add quotes; the number 5 becomes the text
// 5.
std::string ToText(const ConfigValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return std::visit([](const auto& v) { return Engine::Json::Dump(nlohmann::json(v)); }, value);
}

RemoteConfig::RemoteConfig(Engine::Tasks::Worker& worker, double fetchDelaySeconds,
                           std::optional<RemoteConfigSource> source)
    : mWorker(worker), mFetchDelay(fetchDelaySeconds), mSource(std::move(source)) {}

void RemoteConfig::SetDefaults(const std::map<std::string, ConfigValue>& defaults) {
    std::lock_guard lock(mMutex);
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
    if (!mSource) {
        return FetchStatus::Failure;
    }
    const auto text = Engine::RegularFile::Read(mSource->file, Engine::RegularFile::ConfigMaxSize,
                                                mSource->dataDirectory);
    const auto fail = [this](const std::string& why) {
        Engine::Log::Error("[RemoteConfig.Fetch] " + mSource->file.string() + ": " + why +
                           "; the remote values are not used");
        return FetchStatus::Failure;
    };
    if (const auto* problem = std::get_if<Engine::RegularFile::Problem>(&text)) {
        // The data directory may simply have no such file, so the fetch fails without an error
        // line; a file named on purpose falls through to one.
        if (problem->failure == Engine::RegularFile::Failure::Missing && mSource->dataDirectory) {
            return FetchStatus::Failure;
        }
        return fail(problem->message);
    }
    auto parsed = RemoteConfigFile::Parse(std::get<std::string>(text));
    if (const auto* error = std::get_if<RemoteConfigFile::Error>(&parsed)) {
        return fail(error->message);
    }
    // Locked only now, so readers do not wait for the disk or the parser. Values fetched earlier
    // and not yet activated are replaced.
    std::lock_guard lock(mMutex);
    mFetched = std::move(std::get<RemoteConfigFile::Values>(parsed));
    return FetchStatus::Success;
}

bool RemoteConfig::Activate() {
    std::lock_guard lock(mMutex);
    if (!mFetched) {
        return false;
    }
    mActive = std::move(*mFetched);
    // A moved-from optional still holds a value; without the reset the next Activate would replace
    // the active values with what the move left behind.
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
