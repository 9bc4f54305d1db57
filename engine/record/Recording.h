#pragma once

#include <nlohmann/json.hpp>  // the game's own settings travel as a JSON object

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/backends/Runtime.h"
#include "engine/core/DateTime.h"
#include "engine/input/Input.h"
#include "engine/prefs/detail/PreferenceFile.h"

// A run kept as JSON lines: a header with what the run started from, one line for each frame
// that had input, a delta of its own or a checksum, and an end line with the frames that ran
// and the exit line they gave.
namespace Engine::Record {

inline constexpr std::int32_t Version = 1;
// Frames between two checksums of the game.
inline constexpr std::int64_t ChecksumInterval = 60;
// Far above a day of play recorded at a fixed delta.
inline constexpr std::size_t MaxFileSize = 256u << 20;

struct ScreenSize {
    int width = 0;
    int height = 0;
};
// What reached the game in a frame, in the order it came.
using Entry = std::variant<InputEvent, Runtime::Notice, ScreenSize>;

struct Frame {
    std::int64_t number = 0;  // 1 for the first frame
    // Only when it is not the header's fixed delta.
    std::optional<float> delta;
    std::vector<Entry> entries;
    std::optional<std::uint64_t> checksum;
};

struct Header {
    std::uint32_t seed = 0;
    // The delta of every frame; none when each frame has its own.
    std::optional<float> delta;
    ScreenSize screen;
    // The local clock at the first frame; a recorded run's clock then moves with its frames.
    DateTime start;
    PreferenceValues prefs;
    // What the game above the engine needs to start the same way, as it wrote it.
    nlohmann::json settings = nlohmann::json::object();
};

struct End {
    std::int64_t frames = 0;
    std::string exitLine;
};

struct Recording {
    Header header;
    std::vector<Frame> frames;  // in order, each number once
    End end;
};

// Each one line without its newline.
std::string HeaderLine(const Header& header);
std::string FrameLine(const Frame& frame);
std::string EndLine(const End& end);

// One line, with the number of the line at fault where there is one.
struct ReadError {
    std::string message;
};
// A recording of this version that holds together (frames in order within its end, a delta for
// every frame when there is no fixed one), or why not.
std::variant<Recording, ReadError> Parse(std::string_view text);
std::variant<Recording, ReadError> ReadFile(const std::filesystem::path& file);

}  // namespace Engine::Record
