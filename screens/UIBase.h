#pragma once

#include <any>
#include <memory>

#include "framework/TypeName.h"
#include "framework/signals/Bindings.h"
#include "framework/signals/IParameter.h"
#include "windows/routing/Window.h"

namespace Engine {
class Toggle;
}
namespace Platform::SoundPlayer {
class SoundsPlayer;
}

namespace Game::Menus {

// The layer above both displays that is always on screen: the sound switch and the motion switch
// (on: full motion; off: reduced motion). Not routed: the composition root initialises it once
// at start-up and it stays active.
class UIBase final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UIBase> ShortName{"UIBase"};

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Toggle* SoundsTogle = nullptr;
    Engine::Toggle* MotionToggle = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Frame::Signals::IParameter<bool>> IsSoundEnabled;
    std::shared_ptr<Frame::Signals::IParameter<bool>> IsReducedMotion;

    UIBase() = default;
    UIBase(const UIBase&) = delete;

    // The switches follow "IsSoundEnabled" and "IsReducedMotion" from now on.
    void OnInitialize(const std::any& value) override;
    void OnDispose() override;
    // Bound to the switch's change; a value equal to the current one does nothing.
    void ClickToggleSound(bool value);
    // Bound to the motion switch's change: on is full motion.
    void ClickToggleMotion(bool isOn);

private:
    void PlayClick() const;

    std::shared_ptr<Frame::Signals::Bindings> mBindings;
};

}  // namespace Game::Menus
