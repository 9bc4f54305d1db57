#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// A component with life-cycle callbacks. The scene calls, in this order: Awake when the object
// first becomes active, OnEnable whenever it becomes active and enabled, Start before its first
// Update, Update once per frame, OnDisable when it stops being active and enabled, OnDestroy when
// the scene is torn down.
class Behaviour : public Component {
public:
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), mEnabled(other.mEnabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) { static_cast<void>(focused); }
    virtual void OnApplicationPause(bool paused) { static_cast<void>(paused); }

private:
    friend class GameObject;
    friend class Scene;

    // The object became active (or inactive) in the hierarchy.
    void Activate();
    void Deactivate();
    void Destroy();

    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    // OnEnable was delivered and OnDisable is owed.
    bool mLive = false;
};

}  // namespace Engine
