#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace Engine::RegularFile {

// Far above any settings file the game ships or a player writes.
inline constexpr std::size_t ConfigMaxSize = 1u << 20;
// Far above any shipped asset (the largest is a few hundred KiB).
inline constexpr std::size_t AssetMaxSize = 64u << 20;

enum class Failure { Missing, NotRegular, TooLarge, OutsideDirectory, Unreadable };

struct Problem {
    Failure failure;
    std::string message;  // one line without the file's name, e.g. "it is a directory"
};

// The whole file, or why not. Only a regular file is read, opened without blocking (a FIFO
// never waits for a writer, a device is never read), and only when its size is within maxSize,
// checked before anything is read and again while reading, should the file grow meanwhile. With
// `within`, a file whose real path (symbolic links followed) leaves that directory is refused
// before it is opened.
std::variant<std::string, Problem> Read(const std::filesystem::path& file, std::size_t maxSize,
                                        const std::optional<std::filesystem::path>& within = {});

}  // namespace Engine::RegularFile
