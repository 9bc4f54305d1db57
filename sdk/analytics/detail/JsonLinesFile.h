#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk::Analytics {

// How much room the lines may take. The player's saved progress shares the disk, and matters
// more than any event line.
struct JsonLinesLimits {
    // Past this size the file is renamed to "<file>.1" (replacing an older one) and a new one
    // begins: at most twice this much is kept.
    std::uint64_t maxFileBytes = 4u << 20;
    // Lines are dropped while the file's disk has less than this much free.
    std::uint64_t minFreeBytes = 1u << 20;
};

// An append-only file of one JSON document per line. It is opened at the first line and kept
// open; each line is handed to the system as it is written, whole or not at all, and a partial
// last line left by an earlier run (a full disk, a crash) is cut off when it is opened. Losing
// lines must never stop the game: a failure is one warning, and lines are dropped until they
// can be written again. Safe from any thread.
class JsonLinesFile {
public:
    // No path: lines go nowhere (a run without a data directory).
    explicit JsonLinesFile(std::optional<std::filesystem::path> path, JsonLinesLimits limits = {});
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(std::string_view line);

private:
    bool Open();
    void CutPartialLine();
    bool Rotate();
    bool HasRoomFor(std::size_t bytes);
    // One warning per run of dropped lines.
    void Drop(const std::string& why);

    std::mutex mMutex;
    std::optional<std::filesystem::path> mPath;
    JsonLinesLimits mLimits;
    int mFd = -1;
    std::uint64_t mSize = 0;
    bool mCannotOpen = false;
    bool mDropping = false;
};

}  // namespace Sdk::Analytics
