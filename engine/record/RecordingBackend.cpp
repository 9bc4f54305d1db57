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
    // Notices that came between two frames (a page's tab hidden) belong to the next one.
    ++mFrame.number;
    mFrame.delta.reset();
    mFrame.checksum.reset();
    if (delta != mFixedDelta) {
        mFrame.delta = delta;
    }
    mClock.Advance(delta);
    return delta;
}

bool RecordingBackend::PollEvents(Runtime& runtime) {
    // Input reaches the game inside the backend's poll; notices may come at any time, and the
    // ones the run itself sends once its last frame is over are in no frame that is written.
    // The runtime goes before this backend, so its observer is never left dangling.
    Input::SetObserver([this](const InputEvent& event) { mFrame.entries.emplace_back(event); });
    runtime.SetNoticeObserver(
        [this](Runtime::Notice notice) { mFrame.entries.emplace_back(notice); });
    const bool open = mInner.PollEvents(runtime);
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
    mFrame.entries.clear();
}

bool RecordingBackend::Finish(std::int64_t frames, const std::string& exitLine) {
    mOut << EndLine({frames, exitLine}) << '\n';
    mOut.flush();
    return static_cast<bool>(mOut);
}

}  // namespace Engine::Record
