/*
 * Appends lines to a file that the first Append opens and the destructor closes. One mutex covers
 * opening, writing and the failure flag, so lines from several threads do not mix.
 */
#include "sdk/analytics/JsonLinesFile.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace Sdk::Analytics {

JsonLinesFile::JsonLinesFile(std::optional<std::filesystem::path> path) : mPath(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
}

void JsonLinesFile::Append(std::string_view line) {
    std::lock_guard lock(mMutex);
    if (!mPath || mFailed) {
        return;
    }
    // Call with the lock held and right after the failing step, since it reads errno.
    const auto fail = [this](std::string_view what) {
        mFailed = true;
        Engine::Log::Warning("[JsonLinesFile.Append] " + std::string(what) + " " + mPath->string() +
                             ": " + std::strerror(errno) + "; later lines are not kept");
    };
    if (mFile == nullptr) {
        std::error_code ignored;
        // The error is ignored because a directory that is really missing makes the fopen below
        // fail, which is reported.
        std::filesystem::create_directories(mPath->parent_path(), ignored);
        mFile = std::fopen(mPath->c_str(), "ab");
        if (mFile == nullptr) {
            fail("cannot open");
            return;
        }
    }
    // The steps stop at the first failure, so a failed line may be partly in the file.
    if (std::fwrite(line.data(), 1, line.size(), mFile) != line.size() ||
        std::fputc('\n', mFile) == EOF || std::fflush(mFile) != 0) {
        fail("cannot write to");
    }
}

}  // namespace Sdk::Analytics
