#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Frame::Behaviours {

// Shows one of two objects after the toggle on its object: the "enabled" one while it is on,
// the "disabled" one while it is off.
class UIToggle : public Engine::Behaviour {
public:
    UIToggle() = default;
    UIToggle(const UIToggle&) = default;

    // Either may be null.
    Engine::GameObject* EnabledObject() const { return mEnabled; }
    void SetEnabledObject(Engine::GameObject* object) { mEnabled = object; }
    Engine::GameObject* DisabledObject() const { return mDisabled; }
    void SetDisabledObject(Engine::GameObject* object) { mDisabled = object; }

protected:
    // Subscribes, then raises the toggle's value change once with its current value, so that
    // every listener of the toggle hears the state it starts in.
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Show(bool isOn);

    Engine::GameObject* mEnabled = nullptr;
    Engine::GameObject* mDisabled = nullptr;
};

}  // namespace Frame::Behaviours
