/*
 * Steps through a recording one frame at a time, feeding its deltas, input, notices and screen
 * sizes to the running game. Each frame needs NextFrameDelta, then PollEvents, then Present: the
 * first moves the frame number on, the second hands out the entries, the third compares checksums
 * and steps past the line. All three find their line through Current.
 */
#include "engine/record/ReplayBackend.h"

#include <cassert>
#include <utility>

#include "engine/backends/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace Engine::Record {

ReplayBackend::ReplayBackend(Backend& inner, const Recording& recording, Checksum checksum)
    : mInner(inner),
      mRecording(recording),
      mChecksum(std::move(checksum)),
      mClock(recording.header.start),
      mScreen(recording.header.screen) {
    Screen::SetSize(mScreen.width, mScreen.height);
}

const Frame* ReplayBackend::Current() const {
    // Frames without a line leave mNext waiting: with lines for frames 3 and 60, frames 1 and 2
    // give null, frame 3 gives index 0, then null until 60.
    if (mNext < mRecording.frames.size() && mRecording.frames[mNext].number == mFrame) {
        return &mRecording.frames[mNext];
    }
    return nullptr;
}

float ReplayBackend::NextFrameDelta() {
    // The inner backend still keeps its own time, for pacing.
    mInner.NextFrameDelta();
    ++mFrame;
    const Frame* frame = Current();
    // A frame's own delta wins over the header's fixed one.
    const auto delta = frame != nullptr && frame->delta ? frame->delta : mRecording.header.delta;
    assert(delta && "a recording without a fixed delta gives each frame its own");
    mClock.Advance(*delta);
    return *delta;
}

bool ReplayBackend::PollEvents(Runtime& runtime) {
    const bool open = mInner.PollEvents(runtime);
    // Whatever size the window took, the game keeps the recorded one.
    Screen::SetSize(mScreen.width, mScreen.height);
    const Frame* frame = Current();
    if (frame == nullptr) {
        return open;
    }
    for (const auto& entry : frame->entries) {
        if (const auto* event = std::get_if<InputEvent>(&entry)) {
            Input::Apply(*event);
        } else if (const auto* notice = std::get_if<Runtime::Notice>(&entry)) {
            switch (*notice) {
                case Runtime::Notice::Focused:
                case Runtime::Notice::Unfocused:
                    runtime.NotifyFocus(*notice == Runtime::Notice::Focused);
                    break;
                case Runtime::Notice::Paused:
                case Runtime::Notice::Resumed:
                    runtime.NotifyPause(*notice == Runtime::Notice::Paused);
                    break;
            }
        } else {
            // Kept in mScreen, so the reset after later polls holds this size.
            mScreen = std::get<ScreenSize>(entry);
            Screen::SetSize(mScreen.width, mScreen.height);
        }
    }
    return open;
}

void ReplayBackend::Present(bool drew) {
    mInner.Present(drew);
    const Frame* frame = Current();
    if (frame != nullptr) {
        // Only now, since Current must return the same line throughout the frame.
        ++mNext;
        // Once diverged, mChecksum is no longer called, so the first differing frame stays.
        if (frame->checksum && !mDivergedAt && *frame->checksum != mChecksum()) {
            mDivergedAt = mFrame;
        }
    }
}

}  // namespace Engine::Record
