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

// The layer above both displays that is always on screen: the sound switch. Not routed: the
// composition root initialises it once at start-up and it stays active.
class UIBase final : public Frame::Routing::Window {
public:
    static constexpr Frame::TypeName<UIBase> ShortName{"UIBase"};

    // ---- set in the scene ---------------------------------------------------------------------
    Engine::Toggle* SoundsTogle = nullptr;

    // ---- injected -----------------------------------------------------------------------------
    std::shared_ptr<Platform::SoundPlayer::SoundsPlayer> SoundsPlayer;
    std::shared_ptr<Frame::Signals::IParameter<bool>> IsSoundEnabled;

    UIBase() = default;
    UIBase(const UIBase&) = delete;

    // The switch follows "IsSoundEnabled" from now on.
    void OnInitialize(const std::any& value) override;
    void OnDispose() override;
    // Bound to the switch's change; a value equal to the current one does nothing.
    void ClickToggleSound(bool value);

private:
    std::shared_ptr<Frame::Signals::Bindings> mBindings;
};

}  // namespace Game::Menus
