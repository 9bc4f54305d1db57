/*
 * Appends lines to a size-limited file and keeps one older copy beside it. The first Append with a
 * path opens the file and cuts off an unfinished last line; a line then passes the size limit and
 * the free-space check before it is written. The private methods use mFd and mSize without
 * locking, so they rely on Append holding mMutex. A failed open ends the writing for good, while
 * other failures drop lines only until a write succeeds.
 */
#include "sdk/analytics/detail/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Sdk::Analytics {
namespace {

std::string SystemError() {
    return std::strerror(errno);
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::optional<std::filesystem::path> path, JsonLinesLimits limits)
    : mPath(std::move(path)), mLimits(limits) {}

JsonLinesFile::~JsonLinesFile() {
    if (mFd >= 0) {
        ::close(mFd);
    }
}

void JsonLinesFile::Append(std::string_view line) {
    std::lock_guard lock(mMutex);
    if (!mPath || mCannotOpen || (mFd < 0 && !Open())) {
        return;
    }
    std::string text(line);
    text += '\n';
    // With a limit of 4096 and 4000 bytes in the file, 96 more fit and 97 rotate. An empty file is
    // not rotated, so a line longer than the limit is still written.
    if (mSize > 0 && mSize + text.size() > mLimits.maxFileBytes && !Rotate()) {
        return;
    }
    if (!HasRoomFor(text.size())) {
        Drop("less than " + std::to_string(mLimits.minFreeBytes) +
             " bytes are free on its disk, and the saved progress needs them more");
        return;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(mFd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // Taken before ftruncate, which may change errno.
            const std::string why = "cannot write to it: " + SystemError();
            // A line is there whole or not at all: what went out of this one is taken back.
            if (done > 0 && ::ftruncate(mFd, static_cast<off_t>(mSize)) != 0) {
                mSize += done;
            }
            Drop(why);
            return;
        }
        done += static_cast<std::size_t>(written);
    }
    mSize += done;
    if (mDropping) {
        mDropping = false;
        Engine::Log::Debug("[JsonLinesFile.Append] " + mPath->string() + " is written again");
    }
}

bool JsonLinesFile::Open() {
    std::error_code ignored;
    std::filesystem::create_directories(mPath->parent_path(), ignored);
    mFd = ::open(mPath->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat info {};
    if (mFd >= 0 && (::fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(mFd);
        mFd = -1;
        // A file of the wrong kind sets no errno, and close may change it, yet SystemError reads
        // it below.
        errno = EINVAL;
    }
    if (mFd < 0) {
        mCannotOpen = true;
        Engine::Log::Warning("[JsonLinesFile.Append] cannot open " + mPath->string() + ": " +
                             SystemError() + "; its lines are not kept");
        return false;
    }
    mSize = static_cast<std::uint64_t>(info.st_size);
    CutPartialLine();
    return true;
}

// Searches backwards in blocks for the last newline and keeps everything up to it. For 10000 bytes
// the first block starts at 5904; a last newline at index 99 gives keep = 6004, and 3996 bytes go.
// With no newline at all, keep stays 0 and the file is emptied.
void JsonLinesFile::CutPartialLine() {
    if (mSize == 0) {
        return;
    }
    // Read through a second descriptor: the first one only appends.
    const int reader = ::open(mPath->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (reader < 0) {
        return;
    }
    std::vector<char> block(4096);
    std::uint64_t end = mSize;
    std::uint64_t keep = 0;
    bool found = false;
    while (end > 0 && !found) {
        const std::uint64_t start = end > block.size() ? end - block.size() : 0;
        const auto length = static_cast<std::size_t>(end - start);
        if (::pread(reader, block.data(), length, static_cast<off_t>(start)) !=
                static_cast<ssize_t>(length) ||
            (end == mSize && block[length - 1] == '\n')) {
            ::close(reader);
            return;  // unreadable, or it ends in a whole line
        }
        for (std::size_t i = length; i > 0 && !found; --i) {
            if (block[i - 1] == '\n') {
                keep = start + i;
                found = true;
            }
        }
        end = start;
    }
    ::close(reader);
    if (::ftruncate(mFd, static_cast<off_t>(keep)) != 0) {
        return;
    }
    Engine::Log::Warning("[JsonLinesFile.Append] " + mPath->string() +
                         " ended in a partial line (" + std::to_string(mSize - keep) +
                         " bytes), left by an earlier run; cut off");
    mSize = keep;
}

bool JsonLinesFile::Rotate() {
    std::filesystem::path older = *mPath;
    older += ".1";
    ::close(mFd);
    // Marks the file as closed, so that after a failed rename the next Append opens it again and
    // retries.
    mFd = -1;
    // On POSIX, rename replaces an existing .1, which is why a single older file is kept.
    if (::rename(mPath->c_str(), older.c_str()) != 0) {
        // Appending on would let it grow without bound: the rename is tried again next line.
        Drop("cannot rename it to " + older.filename().string() + ": " + SystemError());
        return false;
    }
    return Open();
}

bool JsonLinesFile::HasRoomFor(std::size_t bytes) {
    struct statvfs disk {};
    if (::fstatvfs(mFd, &disk) != 0) {
        return true;  // nothing to say about it: the write tells
    }
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    // The reserve has to remain after the line is written: with 1000 bytes free and 900 reserved,
    // 100 fit and 101 do not.
    return free >= mLimits.minFreeBytes + bytes;
}

void JsonLinesFile::Drop(const std::string& why) {
    // Warns once per run of failures; Append clears the flag after the next line that gets
    // through.
    if (mDropping) {
        return;
    }
    mDropping = true;
    Engine::Log::Warning("[JsonLinesFile.Append] " + mPath->string() + ": " + why +
                         "; lines are dropped until they can be written");
}

}  // namespace Sdk::Analytics
