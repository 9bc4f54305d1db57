/*
 * Keeps the sound and motion switches in step with their two shared parameters. Bindings push
 * parameter values to the switches, and the click handlers write the player's changes back and
 * play a click. A handler ignores a value that the parameter already reflects, so a switch set by
 * its binding starts no loop.
 */
#include "screens/UIBase.h"

#include "engine/ui/Selectable.h"
#include "framework/signals/BindingExtensions.h"
#include "platform/sound/SoundType.h"
#include "platform/sound/SoundsPlayer.h"

namespace Game::Menus {

void UIBase::OnInitialize(const std::any& value) {
    static_cast<void>(value);
    mBindings = std::make_shared<Frame::Signals::Bindings>();
    mBindings->Add(Frame::Signals::Bind(
        IsSoundEnabled, [this](const bool& enabled, Frame::Signals::BindingContexts) {
            SoundsTogle->SetIsOn(enabled);
        }));
    mBindings->Add(Frame::Signals::Bind(
        IsReducedMotion, [this](const bool& reduced, Frame::Signals::BindingContexts) {
            MotionToggle->SetIsOn(!reduced);
        }));
}

void UIBase::OnDispose() {
    if (mBindings != nullptr) {
        mBindings->Dispose();
    }
}

void UIBase::ClickToggleSound(bool value) {
    if (value == IsSoundEnabled->Value()) {
        return;
    }
    IsSoundEnabled->SetValue(value);
    PlayClick();
}

void UIBase::ClickToggleMotion(bool isOn) {
    // The switch is the inverse of the parameter, so differing values already agree: on with
    // reduced false returns, on with reduced true writes false.
    if (isOn != IsReducedMotion->Value()) {
        return;
    }
    IsReducedMotion->SetValue(!isOn);
    PlayClick();
}

void UIBase::PlayClick() const {
    SoundsPlayer->Play(DefaultNamespace::ToString(DefaultNamespace::SoundType::ButtonClick));
}

}  // namespace Game::Menus
