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
#include <vector>

namespace Engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The preference file: its text form, and reading and writing it so that a crash at any moment
// leaves either the old or the new whole file.
namespace PreferenceFile {

inline constexpr std::string_view FileName = "prefs.json";
inline constexpr std::string_view TemporarySuffix = ".tmp";
inline constexpr std::string_view DamagedSuffix = ".damaged";
// Far above anything the game stores. A larger file is damaged, not read into memory, and
// never written either: the writer and the reader hold to the same limit.
inline constexpr std::size_t MaxSize = 8u << 20;

struct Problem {
    std::string message;  // one line, without the file's name
};

// What a file holds that could be read. A value that is not what its section holds, a section
// that is not an object or a key stored twice is left out and told in `damage`, one line each;
// the other values are read as they are.
struct Contents {
    PreferenceValues values;
    std::vector<std::string> damage;
};

// {"version":1,"ints":{...},"floats":{...},"strings":{...}}, in time linear in its size.
std::string Encode(const PreferenceValues& values);
// A Problem when the text is not such a document at all.
std::variant<Contents, Problem> Decode(std::string_view text);

// Missing: there is no file. Unreadable: there is one, but it could not be read (permissions,
// an input/output error): it is no proof of damage and must not be replaced. Damaged: what
// was read is not a preference file. Loaded: values, perhaps with some left out (`damage`).
enum class ReadStatus { Missing, Unreadable, Damaged, Loaded };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    PreferenceValues values;
    std::vector<std::string> damage;  // for Loaded
    std::string problem;              // for Unreadable and Damaged
    std::string text;                 // the bytes read, for Loaded
};

ReadResult Read(const std::filesystem::path& file);

// "N bytes, more than the 8 MiB a preference file may hold".
std::string TooLarge(std::uint64_t size);

// Where the process with that id writes before it renames: "<file>.tmp.<pid>".
std::filesystem::path TemporaryFor(const std::filesystem::path& file, long pid);

// Temporary file beside `file`, fsync, rename over `file`, fsync of the directory. Nullopt on
// success, else what went wrong (contents past MaxSize among it); the old file is untouched then.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           std::string_view contents);

// Deletes the temporaries beside `file` of writers that no longer run (killed mid-write);
// returns how many went.
std::size_t RemoveLeftovers(const std::filesystem::path& file);

// Moves a damaged file out of the way to "<file>.damaged" (or "-2", "-3", ... when taken) and
// returns where it went, or what went wrong.
std::variant<std::filesystem::path, Problem> KeepAside(const std::filesystem::path& file);
// Writes `contents` (the file as it was read) to the next free one of those names, so that a
// file of which only some values could be read is never written over without a copy.
std::variant<std::filesystem::path, Problem> KeepCopy(const std::filesystem::path& file,
                                                      std::string_view contents);

}  // namespace PreferenceFile
}  // namespace Engine
