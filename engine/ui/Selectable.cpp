/*
 * Keeps pressed and interactable state for widgets, and builds a click button and a two-state
 * toggle on it. Pointer calls record state or raise events, while Update works out the tint from
 * scratch on each run, so a canvas group changed higher up shows without any notice to the widget.
 * Toggle stores its value in SetIsOnWithoutNotify, and SetIsOn adds the event.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    mInteractable = interactable;
}

bool Selectable::IsInteractable() const {
    if (!mInteractable) {
        return false;
    }
    for (const GameObject* object = &GetGameObject(); object != nullptr;
         object = object->Parent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>();
            group != nullptr && group->Enabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

void Selectable::OnPointerDown(Vector2) {
    mPressed = true;
}

void Selectable::OnPointerUp(Vector2) {
    mPressed = false;
}

void Selectable::Update() {
    if (mTargetGraphic != nullptr) {
        // Disabled is tested first, so it wins over a press still held.
        mTargetGraphic->SetStateTint(!IsInteractable() ? DisabledTint
                                     : mPressed        ? PressedTint
                                                       : Color{});
    }
}

void Selectable::OnDisable() {
    // A press cut short by disabling would otherwise still show when the element comes back.
    mPressed = false;
}

void Selectable::OnCloned(const CloneMap& map) {
    mTargetGraphic = map.Map(mTargetGraphic);
}

void Button::OnPointerClick() {
    mOnClick.Invoke();
}

void Toggle::SetIsOn(bool isOn) {
    if (isOn == mIsOn) {
        return;
    }
    // The new value is stored before the event, so a handler that reads IsOn sees it.
    SetIsOnWithoutNotify(isOn);
    mOnValueChanged.Invoke(mIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    mIsOn = isOn;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    mGraphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (mGraphic != nullptr) {
        mGraphic->SetEnabled(mIsOn);
    }
}

void Toggle::OnPointerClick() {
    SetIsOn(!mIsOn);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    mGraphic = map.Map(mGraphic);
}

}  // namespace Engine
