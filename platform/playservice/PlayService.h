#pragma once

namespace Platform::PlayService {

// The store's game services (sign-in, achievements) to come; nothing uses them yet.
class PlayService {
public:
    PlayService() = default;
};

}  // namespace Platform::PlayService
