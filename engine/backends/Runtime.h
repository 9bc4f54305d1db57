#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/backends/Backend.h"
#include "engine/render/Renderer.h"

namespace Engine {

// The frame loop. One Tick is one frame, in this order: clock, input, UI pointer events,
// behaviours' Start and Update in scene order, the main-thread dispatcher (future continuations),
// physics in fixed steps, render (when the backend has a device; a window's frame that would
// show what it shows already is not drawn), audio, presentation. Later stages slot in here and
// nowhere else.
class Runtime {
public:
    explicit Runtime(Backend& backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Backend& GetBackend() { return mBackend; }
    Renderer& GetRenderer() { return mRenderer; }

    // One frame; false once the backend or the game asked to quit, or a stop signal came.
    bool Tick();
    // Frames until quit or until maxFrames frames ran; returns the frames that ran.
    std::int64_t Run(std::optional<std::int64_t> maxFrames);

    // The backend's focus and pause notices: behaviours hear them first, then listeners.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    // Told of every focus and pause notice before the behaviours hear it (a recording keeps
    // them); empty for none.
    enum class Notice { Focused, Unfocused, Paused, Resumed };
    using NoticeObserver = std::function<void(Notice notice)>;
    void SetNoticeObserver(NoticeObserver observer) { mNoticeObserver = std::move(observer); }

private:
    Backend& mBackend;
    NoticeObserver mNoticeObserver;
    Renderer mRenderer;
};

}  // namespace Engine
