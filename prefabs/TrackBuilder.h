#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"

namespace Prefabs {

// Animator tracks written as (time, value) pairs: the one value a property takes (alpha,
// uniform scale, rotation in degrees, active above 0.5). path is the animated child ("" for the
// animator's own object).
using Keys = std::vector<std::pair<float, float>>;

Engine::Animator::Track Alpha(std::string path, const Keys& keys);
Engine::Animator::Track Scale(std::string path, const Keys& keys);
Engine::Animator::Track Rotation(std::string path, const Keys& keys);
// Switches an object on and off; each key holds until the next.
Engine::Animator::Track Active(std::string path, const Keys& keys);

Engine::Animator::State State(std::string name, float length,
                              std::vector<Engine::Animator::Track> tracks, std::string next = {},
                              bool loop = false);
// The state with the tracks that pose it under reduced motion instead (its length kept).
Engine::Animator::State Still(Engine::Animator::State state,
                              std::vector<Engine::Animator::Track> tracks);

}  // namespace Prefabs
