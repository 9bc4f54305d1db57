/*
 * Holds the tutorial's overlay and plays its steps as one sequence, while each update hides or
 * restores the overlay as popups open and close. Initialize has to come before Show, which reads
 * the service stored there without a null check.
 */
#include "screens/UITutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/TutorialService.h"
#include "sequencer/Act.h"
#include "windows/animations/AnimatorSequencer.h"

namespace Game::Menus {

void UITutorial::Awake() {
    if (Finger != nullptr) {
        Finger->SetActive(false);
    }
    GetGameObject().SetActive(false);
}

void UITutorial::Update() {
    if (Group != nullptr) {
        Group->SetAlpha(IsWaiting() ? 0.0f : 1.0f);
    }
}

void UITutorial::Initialize(std::shared_ptr<Services::TutorialService> service,
                            std::shared_ptr<Services::AdMediator> ads,
                            std::shared_ptr<Frame::Signals::IParameter<bool>> isTutorialActive) {
    mService = std::move(service);
    mAds = std::move(ads);
    IsTutorialActive = std::move(isTutorialActive);
}

void UITutorial::Show() {
    GetGameObject().SetActive(true);
    OnShow->Hidden();
    OnText->Hidden();
    auto sequence = Frame::Act::Sequence();
    for (const auto& step : mService->Steps()) {
        // The step receives this overlay before it builds its act. Nothing plays until the loop
        // has built and inserted each act.
        step->Initialize(*this);
        Frame::Act::Insert(sequence, step->CreateAct());
    }
    Frame::Act::Run(sequence);
}

}  // namespace Game::Menus
