#pragma once

#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

// What the generator makes: the game's effects and its two music loops, and the test signals
// that the decoder tests read.
namespace Sounds {

struct Effect {
    std::string name;     // the file name under assets/Sounds, without extension
    Synth::Stereo sound;  // mono: only the left side is written
};

struct Track {
    std::string name;
    Synth::Stereo sound;  // a seamless loop
};

std::vector<Effect> Effects();
std::vector<Track> Music();

}  // namespace Sounds
