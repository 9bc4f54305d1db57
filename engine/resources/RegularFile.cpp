/*
 * Reads a whole file into a string, or explains in a Problem why it will not. Read first resolves
 * links if a directory limit is given, then opens the file and inspects the open descriptor, so
 * the type and size checks concern the same file that is read. The content is then read up to its
 * real end, whatever size was reported. Once opened, each outcome leaves through the single close
 * at the end.
 */
#include "engine/resources/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace Engine::RegularFile {
namespace {

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string Size(std::uint64_t bytes) {
    // Shifts round down, so 1536 bytes reads as "1 KiB".
    if (bytes >= (std::uint64_t{1} << 20)) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes >= (std::uint64_t{1} << 10)) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

Problem TooLarge(std::uint64_t size, std::size_t maxSize) {
    return {Failure::TooLarge, "it holds " + Size(size) + ", more than the " + Size(maxSize) +
                                   " such a file may hold"};
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& directory) {
    // Compares whole path components, not characters: "/a/bc" is not within "/a/b". A path shorter
    // than the directory stops early and fails too.
    const auto [end, _] =
        std::mismatch(directory.begin(), directory.end(), path.begin(), path.end());
    return end == directory.end();
}

std::optional<Problem> CheckWithin(const std::filesystem::path& file,
                                   const std::filesystem::path& directory) {
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    if (error) {
        // Missing (or a dangling link): open says which.
        return std::nullopt;
    }
    const auto home = std::filesystem::canonical(directory, error);
    // A directory that cannot be resolved counts as a refusal, since nothing can be shown to lie
    // within it.
    if (error || !IsWithin(real, home)) {
        return Problem{Failure::OutsideDirectory,
                       "it is a link that leads out of " + directory.string()};
    }
    return std::nullopt;
}

}  // namespace

std::variant<std::string, Problem> Read(const std::filesystem::path& file, std::size_t maxSize,
                                        const std::optional<std::filesystem::path>& within) {
    if (within) {
        if (auto outside = CheckWithin(file, *within)) {
            return *outside;
        }
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int cause = errno;
        return Problem{cause == ENOENT ? Failure::Missing : Failure::Unreadable,
                       cause == ENOENT ? "it does not exist"
                                       : "cannot open it: " + std::string(std::strerror(cause))};
    }
    struct stat info {};
    std::variant<std::string, Problem> result = std::string();
    if (::fstat(fd, &info) != 0) {
        result =
            Problem{Failure::Unreadable, "cannot inspect it: " + std::string(std::strerror(errno))};
    } else if (!S_ISREG(info.st_mode)) {
        result = Problem{Failure::NotRegular, "it is " + Kind(info.st_mode)};
    } else if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        result = TooLarge(static_cast<std::uint64_t>(info.st_size), maxSize);
    } else {
        auto& text = std::get<std::string>(result);
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        for (;;) {
            // A full buffer does not prove the end of the file, so it grows and reads again. With
            // 100 bytes reported and a 1 MiB limit it grows to 4296, the next read returns 0, and
            // the text is cut back to 100. Growth stops at maxSize + 1: filling that extra byte
            // proves the file is over the limit.
            if (done == text.size()) {
                if (text.size() > maxSize) {
                    // Assigning result destroys the string that text refers to, so the loop must
                    // end here without using text again.
                    result = TooLarge(text.size(), maxSize);
                    break;
                }
                text.resize(std::min(maxSize + 1, text.size() * 2 + 4096));
            }
            const ssize_t count = ::read(fd, text.data() + done, text.size() - done);
            // A signal interrupted the read before any data came; done is unchanged, so the same
            // read is repeated.
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                result = Problem{Failure::Unreadable,
                                 "cannot read it: " + std::string(std::strerror(errno))};
                break;
            }
            if (count == 0) {
                text.resize(done);
                break;
            }
            done += static_cast<std::size_t>(count);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace Engine::RegularFile
