#include "engine/anim/Animator.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void Animator::AddState(State state) {
    assert(!HasState(state.name) && "animator state names are unique");
    mStates.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    for (const auto& state : mStates) {
        if (state.name == name) {
            return true;
        }
    }
    return false;
}

void Animator::Play(std::string_view state, int layer) {
    assert(layer == 0 && "only layer 0 exists");
    static_cast<void>(layer);
    for (std::size_t i = 0; i < mStates.size(); ++i) {
        if (mStates[i].name == state) {
            mCurrent = static_cast<int>(i);
            mStateTime = 0.0f;
            return;
        }
    }
    Log::Warning("Animator.Play: state \"" + std::string(state) + "\" not found on " +
                 GetGameObject().Name());
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    assert(layer == 0 && "only layer 0 exists");
    static_cast<void>(layer);
    if (mCurrent < 0) {
        return {};
    }
    const State& state = mStates[static_cast<std::size_t>(mCurrent)];
    return {state.name, state.length, state.speed};
}

void Animator::Update() {
    if (mCurrent >= 0) {
        mStateTime += Time::DeltaTime() * mStates[static_cast<std::size_t>(mCurrent)].speed;
    }
}

}  // namespace Engine
