/*
 * Slides an item between the places of two cells, frame by frame. Each update turns the time left
 * into a blend factor, looks the item up in the field at the from cell, places or fades it, and
 * only then takes the frame's time off. The item therefore has to stay registered at from for the
 * whole slide, and the field has to outlive the act.
 */
#include "presentation/animations/Animations.h"

#include <algorithm>
#include <cmath>

#include "board/Field.h"
#include "engine/anim/AmbientMotion.h"
#include "engine/core/Time.h"

namespace Game::Mechanics {

Animations::AnimatorMoveSingle::AnimatorMoveSingle(Field& currentField, Position from, Position to,
                                                   float time, Frame::Easings::Ease ease,
                                                   Flows flow)
    : mTimeCurrent(time),
      mEasing(Frame::Easings::GetEasingFunction(ease)),
      mCurrentField(&currentField),
      mTime(time),
      mFlow(flow),
      mFrom(from),
      mTo(to) {}

void Animations::AnimatorMoveSingle::OnUpdate() {
    if (mIsDone) {
        return;
    }
    const bool forward = mFlow == Flows::Forward;
    const float start = forward ? 1.0f : 0.0f;
    const float end = forward ? 0.0f : 1.0f;
    // A slide of no time would divide by zero: it is over at once, at its end place.
    const float left = mTime > 0.0f ? mTimeCurrent / mTime : 0.0f;
    // The time share runs from 1 down to 0, so the ends are swapped: with linear easing and 0.25
    // left, a forward slide gets 0.75. The clamp cuts off easings that overshoot.
    const float factor = std::clamp(mEasing(start, end, left), 0.0f, 1.0f);

    IItem* item = mCurrentField->GetItem(mFrom);
    if (item != nullptr) {
        const Engine::Vector3 from = mCurrentField->GetCellPosition(mFrom);
        const Engine::Vector3 to = mCurrentField->GetCellPosition(mTo);
        if (Engine::AmbientMotion::IsReduced()) {
            // No path through the cells between: out where it was, in where it lands, the
            // switch half-way through the slide's time.
            const float elapsed = 1.0f - left;
            item->SetWorldPosition(Engine::Vector3::Lerp(from, to, elapsed < 0.5f ? end : start));
            // Elapsed 0.25 gives 0.5, 0.5 gives 0 and 0.75 gives 0.5 again, so the switch of place
            // falls where the item is invisible.
            item->SetFade(std::clamp(std::abs(1.0f - 2.0f * elapsed), 0.0f, 1.0f));
        } else {
            item->SetWorldPosition(Engine::Vector3::Lerp(from, to, factor));
        }
    }

    mTimeCurrent -= Engine::Time::DeltaTime();
    if (mTimeCurrent <= 0.0f) {
        mIsDone = true;
        if (IItem* placed = mCurrentField->GetItem(mFrom)) {
            // The last frame drawn may have left the item partly faded.
            placed->SetFade(1.0f);
            if (!forward) {
                placed->SetWorldPosition(mCurrentField->GetCellPosition(mFrom));
            }
        }
    }
}

std::shared_ptr<Frame::IAct> Animations::MoveItem(Field& currentFrom, Position from, Position to,
                                                  float time, Frame::Easings::Ease ease,
                                                  Flows flow) {
    return std::make_shared<AnimatorMoveSingle>(currentFrom, from, to, time, ease, flow);
}

}  // namespace Game::Mechanics
