#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk::Analytics {

// An append-only file of one JSON document per line. It is opened at the first line and kept
// open; each line is flushed as it is written. Losing a line must never stop the game, so the
// first failure is one warning and later lines are dropped quietly. Safe from any thread.
class JsonLinesFile {
public:
    // No path: lines go nowhere (a run without a data directory).
    explicit JsonLinesFile(std::optional<std::filesystem::path> path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(std::string_view line);

private:
    std::mutex mMutex;
    std::optional<std::filesystem::path> mPath;
    std::FILE* mFile = nullptr;
    bool mFailed = false;
};

}  // namespace Sdk::Analytics
