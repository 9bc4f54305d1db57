/*
 * Turns changes of activity into life-cycle callbacks. mAwoken lets Awake run once, and mLive
 * pairs each OnEnable with one OnDisable, so a repeated Activate or Deactivate delivers nothing
 * twice.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return mGameObject->GetTransform();
}

bool Behaviour::IsActiveAndEnabled() const {
    return mEnabled && GetGameObject().ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (mEnabled == enabled) {
        return;
    }
    mEnabled = enabled;
    if (GetGameObject().ActiveInHierarchy()) {
        if (enabled) {
            Activate();
        } else {
            Deactivate();
        }
    }
}

void Behaviour::Activate() {
    if (!mAwoken) {
        mAwoken = true;
        Awake();
    }
    // Tested after Awake, because Awake may itself disable the behaviour or deactivate its object.
    if (mEnabled && !mLive && GetGameObject().ActiveInHierarchy()) {
        mLive = true;
        OnEnable();
    }
}

void Behaviour::Deactivate() {
    if (mLive) {
        mLive = false;
        OnDisable();
    }
}

void Behaviour::Destroy() {
    Deactivate();
    if (mAwoken) {
        OnDestroy();
    }
}

}  // namespace Engine
