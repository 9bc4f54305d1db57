/*
 * Slides an item by counting time down and placing it each update between two cells' positions.
 * Both flows look the item up at mFrom, so the field must already hold it there; the flow only
 * swaps the easing's ends.
 */
#include "presentation/animations/Animations.h"

#include <algorithm>

#include "board/Field.h"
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
    // left runs from 1 to 0, so a forward slide starts at factor 0, on from's place, and a
    // backward one at 1, on to's place. The clamp keeps easings that overshoot between the two
    // cells.
    const float factor = std::clamp(mEasing(start, end, left), 0.0f, 1.0f);

    // Looked up on each update, as the cell may be emptied during the slide; the clock then runs
    // on without an item.
    IItem* item = mCurrentField->GetItem(mFrom);
    if (item != nullptr) {
        const Engine::Vector3 from = mCurrentField->GetCellPosition(mFrom);
        const Engine::Vector3 to = mCurrentField->GetCellPosition(mTo);
        item->SetWorldPosition(Engine::Vector3::Lerp(from, to, factor));
    }

    // Time is taken off after placing, so the first update shows the exact start. With time 0.5
    // and frames of 0.25, the item is placed at left = 1 and 0.5, and then the slide is done.
    mTimeCurrent -= Engine::Time::DeltaTime();
    if (mTimeCurrent <= 0.0f) {
        mIsDone = true;
        if (!forward) {
            if (IItem* placed = mCurrentField->GetItem(mFrom)) {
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
