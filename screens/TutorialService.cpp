/*
 * Turns the steps of the first-play tutorial into acts that are played one after another. The
 * constructor frames the given phrases with the steps that raise and lower the flag and show and
 * hide the overlay. A step needs Initialize before CreateAct, since it reaches the overlay through
 * the stored pointer. A phrase also carries state from frame to frame, its remaining delay and its
 * touch input, which Wait polls while the act runs.
 */
#include "screens/TutorialService.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/UITutorial.h"
#include "sequencer/Act.h"
#include "windows/animations/AnimatorSequencer.h"

namespace Game::Services {
namespace {

// How long the finger takes to fade once the player touches the screen.
constexpr float FingerFadeTime = 0.5f;

}  // namespace

std::shared_ptr<Frame::IAct> TutorialService::Start::CreateAct() {
    assert(Tutorial != nullptr && "a step is initialised before its act is made");
    auto* tutorial = Tutorial;
    auto act = Frame::Act::Sequence();
    // The flag is written when the act runs, not while it is built. UIGame keeps its booster
    // buttons hidden while it is true.
    Frame::Act::Action(act, [tutorial] { tutorial->IsTutorialActive->SetValue(true); });
    return act;
}

std::shared_ptr<Frame::IAct> TutorialService::Show::CreateAct() {
    auto act = Frame::Act::Sequence();
    Frame::Act::Action(act, nullptr);
    Frame::Act::Insert(act, Tutorial->OnShow->Show());
    return act;
}

std::shared_ptr<Frame::IAct> TutorialService::Hide::CreateAct() {
    auto act = Frame::Act::Sequence();
    Frame::Act::Insert(act, Tutorial->OnHide->Hide());
    Frame::Act::Action(act, nullptr);
    return act;
}

std::shared_ptr<Frame::IAct> TutorialService::Finish::CreateAct() {
    auto* tutorial = Tutorial;
    auto act = Frame::Act::Sequence();
    Frame::Act::Action(act, [tutorial] { tutorial->IsTutorialActive->SetValue(false); });
    return act;
}

std::shared_ptr<Frame::IAct> TutorialService::Phrase::CreateAct() {
    auto* tutorial = Tutorial;
    auto act = Frame::Act::Sequence();
    // The lambdas hold a raw pointer to this step, so the step must outlive the act. The text is
    // hidden before it is replaced, so the new phrase is not seen ahead of its show animation.
    Frame::Act::Action(act, [this, tutorial] {
        tutorial->OnText->Hidden();
        tutorial->TextPhrase->SetText(mPhrase);
    });
    // Show() is called from the lambda, not while the sequence is being put together, when the
    // text has not been set yet.
    Frame::Act::Factory(act, [tutorial] { return tutorial->OnText->Show(); });
    Frame::Act::Action(act, [this, tutorial] { tutorial->Finger->SetActive(mShowFinger); });
    Frame::Act::Update(act, [this] { return Wait(); });
    Frame::Act::Factory(act, [tutorial] { return tutorial->OnText->Hide(); });
    return act;
}

bool TutorialService::Phrase::Wait() {
    // Input is updated even while the overlay is waiting, so its state does not go stale; the
    // countdown stands still then.
    mInput.OnUpdate();
    // A press on the popup is no answer to the phrase either.
    if (Tutorial->IsWaiting()) {
        return false;
    }
    // With a delay of 1.0 and frames of 0.25 s, the fourth frame reaches 0.0, which is not yet
    // below zero, and the fifth ends the phrase.
    mDelay -= Engine::Time::DeltaTime();
    if (mDelay < 0.0f) {
        return true;
    }
    if (!mInput.IsDown() && !mInput.IsHold()) {
        return false;
    }
    if (mShowFinger) {
        if (mFingerAlpha == nullptr) {
            mFingerAlpha = Tutorial->Finger->GetComponent<Engine::CanvasGroup>();
        }
        // The fade is an act of its own and Wait returns true in this same call, so the phrase
        // does not wait for it.
        if (auto* alpha = mFingerAlpha) {
            auto fade = Frame::Act::Sequence();
            Frame::Act::Animate(fade, FingerFadeTime,
                                [alpha](Frame::Act::AnimateStates, float progress) {
                                    alpha->SetAlpha(1.0f - progress);
                                });
            Frame::Act::Run(fade);
        }
    }
    return true;
}

std::vector<std::shared_ptr<TutorialService::Step>> TutorialService::GamePhrases() {
    return {
        std::make_shared<Phrase>("Greetings Explorer!", 1.0f, false),
        std::make_shared<Phrase>("Swipe to move Relics!", 6.75f, true),
        std::make_shared<Phrase>("Equal Relics will merge!", 2.0f, false),
        std::make_shared<Phrase>("Find most valuable Artifact!", 1.5f, false),
        std::make_shared<Phrase>("Achieve highest score!", 1.5f, false),
        std::make_shared<Phrase>("Get the best rewards!", 1.5f, false),
        std::make_shared<Phrase>("Good luck my Friend!", 1.0f, false),
    };
}

// The seven game phrases give eleven steps.
TutorialService::TutorialService(std::vector<std::shared_ptr<Step>> steps) {
    mSteps.push_back(std::make_shared<Start>());
    mSteps.push_back(std::make_shared<Show>());
    for (auto& step : steps) {
        mSteps.push_back(std::move(step));
    }
    mSteps.push_back(std::make_shared<Hide>());
    mSteps.push_back(std::make_shared<Finish>());
}

}  // namespace Game::Services
