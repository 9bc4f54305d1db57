#include "engine/record/RecordingBackend.h"

#include <utility>

#include "engine/backends/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace Engine::Record {

RecordingBackend::RecordingBackend(Backend& inner, std::ostream& out, Header header,
                                   Checksum checksum)
    : mInner(inner),
      mOut(out),
      mFixedDelta(header.delta),
      mScreen(header.screen),
      mChecksum(std::move(checksum)),
      mClock(header.start) {
    mOut << HeaderLine(header) << '\n';
}

float RecordingBackend::NextFrameDelta() {
    const float delta = mInner.NextFrameDelta();
    mFrame = Frame{mFrame.number + 1, {}, {}, {}};
    if (delta != mFixedDelta) {
        mFrame.delta = delta;
    }
    mClock.Advance(delta);
    return delta;
}

bool RecordingBackend::PollEvents(Runtime& runtime) {
    // Only what reaches the game inside the backend's poll is the player's: the notices the
    // run itself sends when it ends are not.
    Input::SetObserver([this](const InputEvent& event) { mFrame.entries.emplace_back(event); });
    runtime.SetNoticeObserver(
        [this](Runtime::Notice notice) { mFrame.entries.emplace_back(notice); });
    const bool open = mInner.PollEvents(runtime);
    runtime.SetNoticeObserver({});
    Input::SetObserver({});
    const ScreenSize screen{Screen::Width(), Screen::Height()};
    if (screen.width != mScreen.width || screen.height != mScreen.height) {
        mScreen = screen;
        mFrame.entries.emplace_back(screen);
    }
    return open;
}

void RecordingBackend::Present(bool drew) {
    mInner.Present(drew);
    if (mFrame.number % ChecksumInterval == 0) {
        mFrame.checksum = mChecksum();
    }
    if (mFrame.delta || !mFrame.entries.empty() || mFrame.checksum) {
        mOut << FrameLine(mFrame) << '\n';
    }
}

bool RecordingBackend::Finish(std::int64_t frames, const std::string& exitLine) {
    mOut << EndLine({frames, exitLine}) << '\n';
    mOut.flush();
    return static_cast<bool>(mOut);
}

}  // namespace Engine::Record
