/*
 * Keeps the application's state in one global State and tells listeners about focus and pause. The
 * setters for platform, frame rate and the like only store a value for others to read; SetFocused
 * and SetPaused store theirs and then call the listeners of that kind. Focus and pause listeners
 * share one list and one id sequence. Nothing here takes a lock, so calls from several threads
 * need ordering by the caller.
 */
#include "engine/core/Application.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Listener {
    int id;
    bool focus;
    Application::Notice notice;
};

struct State {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool touchInput = false;
    bool editor = false;
    bool debug = false;
    int targetFrameRate = -1;
    int sleepTimeout = Application::SystemSetting;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    std::vector<Listener> listeners;
    int nextId = 1;
};

State gState;

// Listeners are called in the order they were added. Because the list is copied first, one that is
// removed during the round is still called in it, and one that is added waits for the next.
void Notify(bool focus, bool value) {
    // A copy: a listener may subscribe or unsubscribe while we notify.
    const auto listeners = gState.listeners;
    for (const auto& listener : listeners) {
        if (listener.focus == focus) {
            listener.notice(value);
        }
    }
}

// Ids count up from 1 across both kinds, so RemoveListener needs no kind, and 0 can stand for no
// subscription.
int Add(bool focus, Application::Notice notice) {
    const int id = gState.nextId++;
    gState.listeners.push_back({id, focus, std::move(notice)});
    return id;
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

RuntimePlatform Application::Platform() {
    return gState.platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    gState.platform = platform;
}

// Touch input counts on any platform, so the answer can change during a run as SetTouchInput is
// called.
bool Application::IsTouchPlatform() {
    return gState.platform == RuntimePlatform::Android ||
           gState.platform == RuntimePlatform::IPhonePlayer || gState.touchInput;
}

void Application::SetTouchInput(bool touch) {
    gState.touchInput = touch;
}

bool Application::IsEditor() {
    return gState.editor;
}
void Application::SetIsEditor(bool editor) {
    gState.editor = editor;
}
bool Application::IsDebugBuild() {
    return gState.debug;
}
void Application::SetIsDebugBuild(bool debug) {
    gState.debug = debug;
}

int Application::TargetFrameRate() {
    return gState.targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    gState.targetFrameRate = framesPerSecond;
}
int Application::SleepTimeout() {
    return gState.sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    gState.sleepTimeout = timeout;
}

bool Application::IsFocused() {
    return gState.focused;
}
bool Application::IsPaused() {
    return gState.paused;
}

int Application::AddFocusListener(Notice listener) {
    return Add(true, std::move(listener));
}
int Application::AddPauseListener(Notice listener) {
    return Add(false, std::move(listener));
}

// An id that is unknown or already removed matches nothing and changes nothing.
void Application::RemoveListener(int id) {
    std::erase_if(gState.listeners, [id](const Listener& listener) { return listener.id == id; });
}

// The state is stored before the notices go out, so a listener that asks IsFocused sees the new
// value. There is no check for a change: setting the same value again notifies again, and callers
// that want one notice per change must compare first, as WebBackend does.
void Application::SetFocused(bool focused) {
    gState.focused = focused;
    Notify(true, focused);
}

void Application::SetPaused(bool paused) {
    gState.paused = paused;
    Notify(false, paused);
}

// Only raises a flag; whoever runs the frames has to poll IsQuitRequested. The flag stays up until
// Reset.
void Application::Quit() {
    gState.quitRequested = true;
}
bool Application::IsQuitRequested() {
    return gState.quitRequested;
}

// Drops the listeners as well and restarts the ids at 1, so an id from before must not be used
// afterwards: it may now belong to a new listener.
void Application::Reset() {
    gState = State{};
}

}  // namespace Engine
