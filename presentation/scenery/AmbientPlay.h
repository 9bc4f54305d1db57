#pragma once

namespace Engine {
class Animator;
}

namespace Game::Mechanics {

// Starts one more round of ambient motion ("Play") on the animator, unless ambient motion rests:
// a round started then would only jump the still picture to its first pose. The random draws
// that chose it have been made either way, so a run that rests draws the same numbers.
void PlayUnlessResting(Engine::Animator& animator);

}  // namespace Game::Mechanics
