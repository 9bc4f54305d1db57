/*
 * Asks whether motion rests at call time, so a delayed play obeys the state at its own moment.
 */
#include "presentation/scenery/AmbientPlay.h"

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"

namespace Game::Mechanics {

void PlayUnlessResting(Engine::Animator& animator) {
    if (!Engine::AmbientMotion::IsResting()) {
        animator.Play("Play");
    }
}

}  // namespace Game::Mechanics
