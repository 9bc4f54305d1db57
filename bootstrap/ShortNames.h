/*
 * Gives five types a fixed container key by specialising the short-name trait for each. A
 * specialisation must be seen before the trait is first used for its type, so code that registers
 * or resolves one of these types by its short name has to include this header first.
 */
#pragma once

#include <string_view>

#include "framework/Message.h"
#include "framework/TypeName.h"
#include "platform/sound/ConfigService.h"
#include "platform/sound/SoundsPlayer.h"
#include "presentation/grid/Grid.h"
#include "presentation/scenery/Rocks.h"

// Container keys of types that do not name themselves.
template <>
struct Frame::ShortNameTrait<Game::Mechanics::Grid> {
    static constexpr std::string_view Value = "Grid";
};
template <>
struct Frame::ShortNameTrait<Game::Mechanics::Rocks> {
    static constexpr std::string_view Value = "Rocks";
};
template <>
struct Frame::ShortNameTrait<Platform::SoundPlayer::SoundsPlayer> {
    static constexpr std::string_view Value = "SoundsPlayer";
};
template <>
struct Frame::ShortNameTrait<Game::Services::ConfigService> {
    static constexpr std::string_view Value = "ConfigService";
};
template <>
struct Frame::ShortNameTrait<Frame::Message> {
    static constexpr std::string_view Value = "Message";
};
