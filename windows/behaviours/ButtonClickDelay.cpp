/*
 * Switches the button off on a click and leaves a delayed act to switch it on again.
 */
#include "windows/behaviours/ButtonClickDelay.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "sequencer/Act.h"

namespace Frame::Behaviours {

void ButtonClickDelay::Awake() {
    mButton = GetGameObject().GetComponent<Engine::Button>();
    if (mButton == nullptr) {
        Engine::Log::Error("[ButtonClickDelay.Awake] No Button on " + GetGameObject().Name());
        return;
    }
    mButton->OnClick().AddListener([this] { OnClick(); });
}

void ButtonClickDelay::OnClick() {
    // A click that still arrives while the button is off must not start a second delay.
    if (!mButton->Enabled()) {
        return;
    }
    // A switched-off button takes no presses; the event system passes over it.
    mButton->SetEnabled(false);
    // A local copy lets the delayed action capture the button itself instead of this component.
    Engine::Button* button = mButton;
    Act::Run(
        Act::Action(Act::Delay(Act::Sequence(), mDelay), [button] { button->SetEnabled(true); }));
}

}  // namespace Frame::Behaviours
