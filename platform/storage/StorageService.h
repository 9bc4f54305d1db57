#pragma once

#include <string>

namespace Platform::Storage {

// The place of the remote storage to come; the game keeps everything locally for now.
class StorageService {
public:
    StorageService() = default;

private:
    std::string mStorageUrl;
};

}  // namespace Platform::Storage
