/*
 * Switches two objects with a toggle's value, from the listener added in Start; without a toggle
 * it logs an error and does nothing more.
 */
#include "windows/behaviours/UIToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Frame::Behaviours {

void UIToggle::Start() {
    auto* toggle = GetGameObject().GetComponent<Engine::Toggle>();
    if (toggle == nullptr) {
        Engine::Log::Error("[UIToggle.Start] No Toggle on " + GetGameObject().Name());
        return;
    }
    toggle->OnValueChanged().AddListener([this](bool isOn) { Show(isOn); });
    toggle->OnValueChanged().Invoke(toggle->IsOn());
}

void UIToggle::Show(bool isOn) {
    if (mEnabled != nullptr) {
        mEnabled->SetActive(isOn);
    }
    if (mDisabled != nullptr) {
        mDisabled->SetActive(!isOn);
    }
}

void UIToggle::OnCloned(const Engine::CloneMap& map) {
    // Both go through the clone map so that a copy can switch the objects cloned along with it.
    mEnabled = map.Map(mEnabled);
    mDisabled = map.Map(mDisabled);
}

}  // namespace Frame::Behaviours
