#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The preference file: its text form, and reading and writing it so that a crash at any moment
// leaves either the old or the new whole file.
namespace PreferenceFile {

inline constexpr std::string_view FileName = "prefs.json";
inline constexpr std::string_view TemporarySuffix = ".tmp";
inline constexpr std::string_view DamagedSuffix = ".damaged";
// Far above anything the game stores; a larger file is damaged, not read into memory.
inline constexpr std::size_t MaxSize = 8u << 20;

struct Problem {
    std::string message;  // one line, without the file's name
};

// {"version":1,"ints":{...},"floats":{...},"strings":{...}}
std::string Encode(const PreferenceValues& values);
std::variant<PreferenceValues, Problem> Decode(std::string_view text);

enum class ReadStatus { Missing, Loaded, Damaged };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    PreferenceValues values;
    std::string problem;  // for Damaged
};

ReadResult Read(const std::filesystem::path& file);

// Temporary file beside `file`, fsync, rename over `file`, fsync of the directory. Nullopt on
// success, else what went wrong; the old file is untouched then.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           std::string_view contents);

// Moves a damaged file out of the way to "<file>.damaged" (or "-2", "-3", ... when taken) and
// returns where it went, or what went wrong.
std::variant<std::filesystem::path, Problem> KeepAside(const std::filesystem::path& file);

}  // namespace PreferenceFile
}  // namespace Engine
