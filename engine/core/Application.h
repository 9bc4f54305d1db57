#pragma once

#include <functional>
#include <string_view>

namespace Engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    WebGLPlayer,
    Android,
    IPhonePlayer
};

std::string_view ToString(RuntimePlatform platform);

// What the game may ask about the application it runs in. The backend reports the platform,
// focus and pause; the game sets the frame rate and sleep time-out.
class Application {
public:
    // Values of SleepTimeout besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // True on a phone: the pointer is a finger, read as touches.
    static bool IsTouchPlatform();
    // A browser on a touch screen is not a phone, but its pointer may be a finger: the backend
    // tells which pointer was used last.
    static void SetTouchInput(bool touch);

    static bool IsEditor();
    static void SetIsEditor(bool editor);
    static bool IsDebugBuild();
    static void SetIsDebugBuild(bool debug);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    static bool IsFocused();
    static bool IsPaused();

    using Notice = std::function<void(bool)>;
    // Called with the new state after the scene's behaviours heard of it.
    static int AddFocusListener(Notice listener);
    static int AddPauseListener(Notice listener);
    static void RemoveListener(int id);

    // The runtime calls these when the backend reports a change.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);

    static void Quit();
    static bool IsQuitRequested();

    // Back to the start-up state; for tests and for a new run in the same process.
    static void Reset();
};

}  // namespace Engine
