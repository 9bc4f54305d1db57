/*
 * Relays the engine's pause and focus callbacks from one shared detector to every live Pause
 * subscribed to it. Each Pause copies the state, then tells its own listeners. A destroyed
 * detector clears the static pointer, so the next Pause constructed makes a fresh one.
 */
#include "framework/Pause.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"

namespace Frame {

Pause::PauseDetector* Pause::mDetector = nullptr;

Pause::Pause() {
    if (mDetector == nullptr) {
        auto* object = Engine::GameObject::Create("PauseDetector");
        Engine::GameObject::DontDestroyOnLoad(*object);
        mDetector = object->AddComponent<PauseDetector>();
    }
    mDetectorListeners = mDetector->OnPausedChanged();
    mHook = mDetectorListeners->Subscribe([weak = std::weak_ptr<State>(mState)](bool paused) {
        if (const auto state = weak.lock()) {
            // Stored before the notice, so a listener that asks IsPaused sees the new state; the
            // locked pointer keeps that state alive during Invoke.
            state->isPaused = paused;
            state->onPausedChanged.Invoke(paused);
        }
    });
}

Pause::~Pause() {
    mDetectorListeners->Unsubscribe(mHook);
}

Pause::PauseDetector::~PauseDetector() {
    if (mDetector == this) {
        mDetector = nullptr;
    }
}

void Pause::PauseDetector::Start() {
    mOnPausedChanged->Invoke(mIsPaused);
}

void Pause::PauseDetector::OnApplicationFocus(bool focused) {
    mIsPaused = !focused;
    if (Engine::Application::IsEditor()) {
        mOnPausedChanged->Invoke(mIsPaused);
    }
}

void Pause::PauseDetector::OnApplicationPause(bool paused) {
    mIsPaused = paused;
    mOnPausedChanged->Invoke(paused);
}

}  // namespace Frame
