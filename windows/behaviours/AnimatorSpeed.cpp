/*
 * Hands the component's speed to the animator once, in Start, so a SetSpeed after that does not
 * reach the animator.
 */
#include "windows/behaviours/AnimatorSpeed.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Frame::Behaviours {

void AnimatorSpeed::Start() {
    auto* animator = GetGameObject().GetComponent<Engine::Animator>();
    if (animator == nullptr) {
        Engine::Log::Error("[AnimatorSpeed.Start] No Animator on " + GetGameObject().Name());
        return;
    }
    animator->SetFloat("Speed", mSpeed);
}

}  // namespace Frame::Behaviours
