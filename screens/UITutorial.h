#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "framework/signals/IParameter.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace Engine
namespace Frame::Animations {
class AnimatorSequencer;
}
namespace Game::Services {
class AdMediator;
class TutorialService;
}  // namespace Game::Services

namespace Game::Menus {

// The first-play tutorial's overlay: a speech panel with the phrase and a pointing finger. It
// plays the steps of the tutorial service as one sequence alongside the game.
class UITutorial final : public Engine::Behaviour {
public:
    // ---- set in the scene ---------------------------------------------------------------------
    Frame::Animations::AnimatorSequencer* OnShow = nullptr;
    Frame::Animations::AnimatorSequencer* OnHide = nullptr;
    Frame::Animations::AnimatorSequencer* OnText = nullptr;
    Engine::Text* TextPhrase = nullptr;
    Engine::GameObject* Finger = nullptr;
    // Fades the whole overlay out while it waits.
    Engine::CanvasGroup* Group = nullptr;

    std::shared_ptr<Frame::Signals::IParameter<bool>> IsTutorialActive;
    // While it says yes (a popup is open) the overlay is hidden and its phrase's time stands.
    std::function<bool()> IsPopupShown;

    UITutorial() = default;
    UITutorial(const UITutorial&) = delete;

    // The ad mediator is kept for the steps; none of ours uses it.
    void Initialize(std::shared_ptr<Services::TutorialService> service,
                    std::shared_ptr<Services::AdMediator> ads,
                    std::shared_ptr<Frame::Signals::IParameter<bool>> isTutorialActive);
    // Builds every step's act now, then runs them in order; the caller goes on at once.
    void Show();
    bool IsWaiting() const { return IsPopupShown && IsPopupShown(); }

protected:
    // The overlay and its finger start hidden.
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Services::TutorialService> mService;
    std::shared_ptr<Services::AdMediator> mAds;
};

}  // namespace Game::Menus
