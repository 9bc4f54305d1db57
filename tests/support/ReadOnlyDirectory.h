#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace Support {

// Takes the right to create files in a directory away, as a read-only mount does; for root,
// whom permissions do not stop, with the immutable flag where the file system has one.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::filesystem::path& directory) : mDirectory(directory) {
        std::filesystem::permissions(
            directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        if (Writable() && geteuid() == 0) {
            mFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (mFd >= 0 && ioctl(mFd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                mImmutable = ioctl(mFd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        }
    }
    ~ReadOnlyDirectory() {
        if (mImmutable) {
            int flags = 0;
            ioctl(mFd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(mFd, FS_IOC_SETFLAGS, &flags);
        }
        if (mFd >= 0) {
            close(mFd);
        }
        std::filesystem::permissions(mDirectory, std::filesystem::perms::owner_all);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool Writable() const {
        const auto probe = mDirectory / "probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) {
            return false;
        }
        close(fd);
        unlink(probe.c_str());
        return true;
    }

private:
    std::filesystem::path mDirectory;
    int mFd = -1;
    bool mImmutable = false;
};

}  // namespace Support
