/*
 * Defines the identifiers of the sound effects and music tracks and turns each into its text, with
 * one constexpr overload per enumeration. The texts are lookup keys, so a changed text must be
 * changed wherever a caller spells it out.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Callers name sounds by the text of these members; the catalogue is keyed by those texts.
namespace DefaultNamespace {

enum class SoundType : std::int32_t {
    // Means no sound: SoundsPlayer::Play returns at once for it, without a lookup or a warning.
    None = 0,
    ButtonClick = 1,
    Merge = 2,
    Slide1 = 3,
    Win = 4,
    Undo = 5,
    Destroy = 6,
    Upgrade = 7,
};

enum class MusicType : std::int32_t {
    None = 0,
    Jungle2 = 1,
    Jungle3 = 2,
};

constexpr std::string_view ToString(SoundType type) {
    switch (type) {
        case SoundType::None:
            return "None";
        case SoundType::ButtonClick:
            return "ButtonClick";
        case SoundType::Merge:
            return "Merge";
        case SoundType::Slide1:
            return "Slide1";
        case SoundType::Win:
            return "Win";
        case SoundType::Undo:
            return "Undo";
        case SoundType::Destroy:
            return "Destroy";
        case SoundType::Upgrade:
            return "Upgrade";
    }
    // Only a value outside the enumeration gets here and yields an empty view; a new member needs
    // its own case above.
    return {};
}

constexpr std::string_view ToString(MusicType type) {
    switch (type) {
        case MusicType::None:
            return "None";
        case MusicType::Jungle2:
            return "Jungle2";
        case MusicType::Jungle3:
            return "Jungle3";
    }
    return {};
}

}  // namespace DefaultNamespace
