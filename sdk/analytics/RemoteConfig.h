#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/analytics/detail/RemoteConfigFile.h"

namespace Engine::Tasks {
class Worker;
}

namespace Sdk::Analytics {

// A default value as the game gives it; read back as text like every remote value.
using ConfigValue = std::variant<bool, std::int64_t, double, std::string>;

enum class FetchStatus { Success, Failure };

// Where a fetch reads: a file named on purpose, where every problem is an error line, or the data
// directory's own file, which may be missing and is never read through a link out of it.
struct RemoteConfigSource {
    std::filesystem::path file;
    std::optional<std::filesystem::path> dataDirectory;
};

// Remote configuration read from a local file: defaults from the game, a fetch that reads the
// file anew every time (there is no cache), and an activation that makes the fetched values the
// ones read back. Safe from any thread; the fetch completes on the SDK's worker.
class RemoteConfig {
public:
    RemoteConfig(Engine::Tasks::Worker& worker, double fetchDelaySeconds,
                 std::optional<RemoteConfigSource> source);

    void SetDefaults(const std::map<std::string, ConfigValue>& defaults);
    // Reads the file after the fetch delay. No file, or one that cannot be used (one error line
    // naming it and why), is a failed fetch and leaves the fetched values as they were.
    void Fetch(std::function<void(FetchStatus)> onDone);
    // Makes the last fetched values active; true when there were any waiting.
    bool Activate();
    // The active remote value, else the default, else empty text.
    std::string GetValue(std::string_view key) const;

private:
    FetchStatus ReadFile();

    Engine::Tasks::Worker& mWorker;
    const double mFetchDelay;
    const std::optional<RemoteConfigSource> mSource;
    mutable std::mutex mMutex;
    RemoteConfigFile::Values mDefaults;
    RemoteConfigFile::Values mActive;
    std::optional<RemoteConfigFile::Values> mFetched;
};

std::string ToText(const ConfigValue& value);

}  // namespace Sdk::Analytics
