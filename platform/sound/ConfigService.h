#pragma once

#include <memory>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundType.h"

namespace Game::Services {

// Which resource each sound effect and each music track is loaded from.
class ConfigService {
public:
    ConfigService();

    static std::vector<std::shared_ptr<Platform::SoundPlayer::Sound>> GetDefaultSounds();
    static std::vector<DefaultNamespace::MusicType> GetDefaultMusic();

    std::vector<std::shared_ptr<Platform::SoundPlayer::Sound>> Sounds;
    std::vector<DefaultNamespace::MusicType> Music;
};

}  // namespace Game::Services
