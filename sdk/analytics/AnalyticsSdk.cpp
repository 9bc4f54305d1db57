/*
 * Ties events, remote configuration and messaging to one set of options and one worker thread.
 * LogEvent writes on the calling thread, while the dependency check, the fetch and the notices are
 * handed to the worker. DefaultOptions gathers the options from the settings file, the preference
 * store and the file set by SetRemoteConfigFile, which therefore has to be called first.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Worker.h"
#include "sdk/analytics/detail/Schedule.h"

namespace Sdk::Analytics {
namespace {

std::optional<std::filesystem::path> Under(const std::optional<std::filesystem::path>& directory,
                                           std::string_view file) {
    if (!directory) {
        return std::nullopt;
    }
    return *directory / file;
}

// A file named on purpose wins and carries no data directory, which makes RemoteConfig report it
// when missing. Otherwise the writable directory comes before the read-only one: /d gives
// /d/remote-config.json, bound to /d.
std::optional<RemoteConfigSource> RemoteConfigSourceOf(const AnalyticsSdk::Options& options) {
    if (options.remoteConfigFile) {
        return RemoteConfigSource{*options.remoteConfigFile, std::nullopt};
    }
    const auto& directory =
        options.dataDirectory ? options.dataDirectory : options.readOnlyDataDirectory;
    if (!directory) {
        return std::nullopt;
    }
    return RemoteConfigSource{*directory / "remote-config.json", *directory};
}

std::mutex gRemoteConfigFileMutex;
std::optional<std::filesystem::path> gRemoteConfigFile;

}  // namespace

// The later members read mOptions, since `options` has been moved from, and two of them keep a
// reference to the worker; the declaration order in the class must keep both ahead of them.
AnalyticsSdk::AnalyticsSdk(Options options)
    : mOptions(std::move(options)),
      mWorker(std::make_unique<Engine::Tasks::Worker>("Analytics")),
      mEvents(Under(mOptions.dataDirectory, "analytics.jsonl"), mOptions.settings.files),
      mRemoteConfig(*mWorker, mOptions.settings.fetchDelay, RemoteConfigSourceOf(mOptions)),
      mMessaging(*mWorker, mOptions.settings.registrationToken) {}

AnalyticsSdk::~AnalyticsSdk() {
    // Members go in reverse order of declaration, so without this mMessaging and mRemoteConfig
    // would be gone while the worker could still hold tasks that point at them.
    mWorker.reset();
}

void AnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
    Schedule(
        *mWorker,
        [status = mOptions.settings.dependencyStatus, onDone = std::move(onDone)] {
            onDone(status);
        },
        mOptions.settings.dependencyCheckDelay);
}

void AnalyticsSdk::LogEvent(std::string_view name, const EventParameters& parameters) {
    mEvents.Append(EventLine(NowUnixMilliseconds(), name, parameters));
}

AnalyticsSdk::Options AnalyticsSdk::DefaultOptions() {
    Options options;
    const auto path = Engine::Resources::Root() / "config" / "analytics.json";
    const auto text = Engine::RegularFile::Read(path, Engine::RegularFile::ConfigMaxSize);
    const auto parsed =
        std::holds_alternative<std::string>(text)
            ? AnalyticsSettings::Parse(std::get<std::string>(text))
            : AnalyticsSettings::Error{std::get<Engine::RegularFile::Problem>(text).message};
    if (const auto* error = std::get_if<AnalyticsSettings::Error>(&parsed)) {
        Engine::Log::Error("[AnalyticsSdk.DefaultOptions] " + path.string() + ": " +
                           error->message + "; the defaults apply");
    } else {
        options.settings = std::get<AnalyticsSettings>(parsed);
    }
    const auto& store = Engine::PlayerPrefs::Store();
    if (const auto& file = store.File()) {
        options.dataDirectory = file->parent_path();
    } else {
        options.readOnlyDataDirectory = store.Directory();
    }
    // The copy is taken here, so a later SetRemoteConfigFile does not reach options already made.
    std::lock_guard lock(gRemoteConfigFileMutex);
    options.remoteConfigFile = gRemoteConfigFile;
    return options;
}

void AnalyticsSdk::SetRemoteConfigFile(std::optional<std::filesystem::path> file) {
    std::lock_guard lock(gRemoteConfigFileMutex);
    gRemoteConfigFile = std::move(file);
}

}  // namespace Sdk::Analytics
