#pragma once

#include <string>

namespace Platform::Loader {

// The downloadable content's loader to come; every resource ships with the game for now.
class LoaderService {
public:
    LoaderService() = default;

private:
    std::string mConfig;
};

}  // namespace Platform::Loader
