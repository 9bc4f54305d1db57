#include "windows/animations/AnimatorSequencer.h"

#include "engine/scene/GameObject.h"
#include "sequencer/Act.h"

namespace Frame::Animations {

// Hands each call on to the steps of its object, which whichever call comes first collects. Show
// and Hide gather the steps' acts in one flow, while Shown and Hidden reach the steps directly.
void AnimatorSequencer::Initialize() {
    // An engaged but empty list also counts as done, so an object without steps is not searched
    // again.
    if (mSteps) {
        return;
    }
    mSteps.emplace();
    const Engine::GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* step = dynamic_cast<AnimatorSequencerStep*>(&object.ComponentAt(i))) {
            mSteps->push_back(step->GetStep());
        }
    }
}

std::shared_ptr<IAct> AnimatorSequencer::Show() {
    Initialize();
    auto flow = Act::Flow();
    for (const auto& step : *mSteps) {
        // An offset of 0.2 at speed 2 starts at 0.4, so a larger speed spreads the steps further
        // apart.
        Act::ToFlow(flow, step->Offset() * mSpeed, step->Show());
    }
    return Act::Insert(Act::Sequence(), flow);
}

std::shared_ptr<IAct> AnimatorSequencer::Hide() {
    Initialize();
    auto flow = Act::Flow();
    for (const auto& step : *mSteps) {
        Act::ToFlow(flow, step->Offset() * mSpeed, step->Hide());
    }
    return Act::Insert(Act::Sequence(), flow);
}

void AnimatorSequencer::Shown() {
    Initialize();
    for (const auto& step : *mSteps) {
        step->Shown();
    }
}

void AnimatorSequencer::Hidden() {
    Initialize();
    for (const auto& step : *mSteps) {
        step->Hidden();
    }
}

}  // namespace Frame::Animations
