/*
 * Builds the default sound catalogue and the default list of music tracks. A catalogue entry pairs
 * the text of an enumeration member with the resource its clip is loaded from.
 */
#include "platform/sound/ConfigService.h"

#include <string>

namespace Game::Services {

using DefaultNamespace::MusicType;
using DefaultNamespace::SoundType;
using Platform::SoundPlayer::Sound;

ConfigService::ConfigService() : Sounds(GetDefaultSounds()), Music(GetDefaultMusic()) {}

// Each call makes new Sound objects, so a clip loaded through one list is not shared with another.
std::vector<std::shared_ptr<Sound>> ConfigService::GetDefaultSounds() {
    // The auto parameter accepts either enumeration, and overloading picks its ToString.
    const auto entry = [](auto type, const char* resource) {
        return std::make_shared<Sound>(std::string(DefaultNamespace::ToString(type)), resource);
    };
    // The music tracks sit in the same list as the effects.
    return {
        entry(SoundType::Slide1, "Sounds/newspaper_drop_table_03"),
        entry(SoundType::ButtonClick, "Sounds/playful_reveal_mute_hit_02"),
        entry(SoundType::Merge, "Sounds/success_playful_25"),
        entry(SoundType::Win, "Sounds/win"),
        entry(SoundType::Undo, "Sounds/undo"),
        entry(SoundType::Upgrade, "Sounds/upgrade"),
        entry(SoundType::Destroy, "Sounds/destroy"),
        entry(MusicType::Jungle2, "Sounds/Jungle2"),
        entry(MusicType::Jungle3, "Sounds/Jungle3"),
    };
}

std::vector<MusicType> ConfigService::GetDefaultMusic() {
    // These are types without resources; a track listed here also needs an entry in
    // GetDefaultSounds to be found by name.
    return {MusicType::Jungle2, MusicType::Jungle3};
}

}  // namespace Game::Services
