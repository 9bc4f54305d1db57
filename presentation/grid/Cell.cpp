#include "presentation/grid/Cell.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/Extensions.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {

// A copy shares no running highlight change with its template.
Cell::Cell(const Cell& other)
    : Engine::Behaviour(other),
      mPosition(other.mPosition),
      mIsClickable(other.mIsClickable),
      mClickableSequencer(other.mClickableSequencer),
      mDefault(other.mDefault),
      mClickable(other.mClickable),
      mRandomDelay(other.mRandomDelay) {}

void Cell::OnCloned(const Engine::CloneMap& map) {
    mClickableSequencer = map.Map(mClickableSequencer);
    mDefault = map.Map(mDefault);
    mClickable = map.Map(mClickable);
}

void Cell::Awake() {
    mIsClickable = false;
    if (mClickableSequencer != nullptr) {
        mClickableSequencer->Hidden();
    }
}

void Cell::SetIsClicable(bool isClicable) {
    if (isClicable != mIsClickable && mClickableSequencer != nullptr) {
        auto sequence = Frame::Act::Sequence();
        Frame::Act::Delay(sequence, Frame::Extensions::GetRandom(mRandomDelay));
        sequence->Add(isClicable ? mClickableSequencer->Show() : mClickableSequencer->Hide());
        // Marked and unmarked again within the delay: the older change must not land last and
        // leave the highlight showing on a cell that is no longer a target.
        if (mHighlightAct != nullptr && !mHighlightAct->IsDone()) {
            mHighlightAct->Dispose();
        }
        mHighlightAct = Frame::Act::Run(sequence);
    }
    mIsClickable = isClicable;
}

}  // namespace Game::Mechanics
