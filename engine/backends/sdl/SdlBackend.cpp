/*
 * Connects an SDL window to the engine's frame loop: it turns SDL events into engine input and
 * notices, measures frame time and paces the frames. The runtime calls NextFrameDelta, PollEvents,
 * Graphics and Present in that order within a frame, and the state they share depends on it.
 * NextFrameDelta stamps mLastCounter, from which Present works out how much of the frame is left
 * to wait. PollEvents records in mHadEvents and mMustRedraw what happened; Present uses the first
 * to count quiet frames and clears the second after a swap. Mouse positions pass through the scale
 * that UpdateScreenSize keeps.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "engine/backends/Runtime.h"
#include "engine/backends/sdl/SdlContext.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Engine {
namespace {

// Without a target frame rate or a display that tells its own, frames are paced to this when
// the swap does not wait for the display (no vsync, a virtual display).
constexpr int DefaultFrameRate = 60;
// After this many frames without a change and without an event the game counts as idle: it
// then looks this many times a second whether anything changed, and at once when an event
// comes.
constexpr int QuietFramesBeforeIdle = 30;
constexpr int IdleFrameRate = 10;

// Keys are matched by SDL keycode, which follows the keyboard layout and not the key's place on
// the board. A key that is not listed gives nullopt, and PollEvents then drops both its press and
// its release.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_u:
            return KeyCode::U;
        case SDLK_m:
            return KeyCode::M;
        default:
            return std::nullopt;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the engine gets left 0, right 1, middle
// 2, so subtracting one would swap the last two. Other buttons give -1, which PollEvents skips.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// What the player does in the window, as opposed to what happens to the window itself.
bool IsPlayerInput(const SDL_Event& event) {
    // PollEvents drops these events while mPlayerInput is off. Quit, close and size changes are
    // not among them, so the window can still be closed and resized then.
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlBackend::SdlBackend(SdlContext& context) : mContext(context) {
    UpdateScreenSize();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(mContext.Window());
    // The rate is read once, here. SDL reports 0 for a display whose rate it does not know, and
    // FrameRate puts the default in its place.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        mDisplayRate = mode.refresh_rate;
    }
}

// The lower of the game's target and the display's rate, each replaced by 60 when it is not
// positive. A target of 120 on a 60 Hz display gives 60, a target of 30 there gives 30, and no
// target on a 144 Hz display gives 60.
int SdlBackend::FrameRate() const {
    const int target =
        Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : DefaultFrameRate;
    const int display = mDisplayRate > 0 ? mDisplayRate : DefaultFrameRate;
    return std::min(target, display);
}

RuntimePlatform SdlBackend::Platform() const {
    const char* name = SDL_GetPlatform();
    const std::string_view platform = name != nullptr ? name : "";
    if (platform == "Windows") {
        return RuntimePlatform::WindowsPlayer;
    }
    if (platform == "Mac OS X") {
        return RuntimePlatform::OSXPlayer;
    }
    return RuntimePlatform::LinuxPlayer;
}

void SdlBackend::UpdateScreenSize() {
    int width = 0, height = 0, pointsX = 0, pointsY = 0;
    mContext.DrawableSize(width, height);
    mContext.WindowSize(pointsX, pointsY);
    // An empty drawable is not passed on, so Screen keeps the last usable size.
    if (width > 0 && height > 0) {
        Screen::SetSize(width, height);
    }
    // The drawable is measured in pixels and the window in points, which differ on high-density
    // displays: 1600 pixels over 800 points give a scale of 2. A window without a size gets a
    // scale of 1, which avoids dividing by zero.
    mPixelsPerPointX = pointsX > 0 ? static_cast<float>(width) / static_cast<float>(pointsX) : 1.0f;
    mPixelsPerPointY =
        pointsY > 0 ? static_cast<float>(height) / static_cast<float>(pointsY) : 1.0f;
}

// With a scale of 2 and a screen 1200 pixels high, the window point (100, 50) becomes (200, 1100).
Vector2 SdlBackend::ToScreen(float windowX, float windowY) const {
    // SDL counts points from the top; the engine counts pixels from the bottom.
    return {windowX * mPixelsPerPointX,
            static_cast<float>(Screen::Height()) - windowY * mPixelsPerPointY};
}

bool SdlBackend::PollEvents(Runtime& runtime) {
    // mTextInput remembers what SDL was last told, so text input is started or stopped only when
    // the wish changes and not in every frame.
    if (Input::IsTextInputWanted() != mTextInput) {
        mTextInput = Input::IsTextInputWanted();
        if (mTextInput) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event event;
    mHadEvents = false;
    while (SDL_PollEvent(&event) != 0) {
        // Set ahead of the filter below, so player input that is then ignored still keeps Present
        // from counting the frame as quiet.
        mHadEvents = true;
        if (!mPlayerInput && IsPlayerInput(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // The game hears a pause notice before the loop ends. The return leaves the rest
                // of SDL's queue unread and mPending unapplied.
                runtime.NotifyPause(true);
                return false;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        runtime.NotifyPause(true);
                        return false;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Done at once, so that positions later in the same queue are already
                        // converted with the new size and scale.
                        UpdateScreenSize();
                        mMustRedraw = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        mMustRedraw = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime.NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        runtime.NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        runtime.NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        runtime.NotifyPause(false);
                        mMustRedraw = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches and marks them with this id. They are
                // skipped because the finger cases below report the same touch, which would
                // otherwise arrive twice.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::Apply(MouseMoveEvent{ToScreen(static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y))});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID) {
                    // The position goes first, so that the press or release lands where it
                    // happened even when no motion event came before it.
                    Input::Apply(MouseMoveEvent{ToScreen(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y))});
                    if (const int button = MapButton(event.button.button); button >= 0) {
                        Input::Apply(MouseButtonEvent{button, event.type == SDL_MOUSEBUTTONDOWN});
                    }
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    // Positive away from the player, whatever the system's natural scrolling.
                    const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                              ? -event.wheel.preciseY
                                              : event.wheel.preciseY;
                    Input::Apply(MouseWheelEvent{notches});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // Finger positions are fractions of the window, from its top-left corner.
                const Vector2 position{
                    event.tfinger.x * static_cast<float>(Screen::Width()),
                    (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height())};
                Input::Apply(TouchEvent{static_cast<int>(event.tfinger.fingerId), phase, position});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (const auto key = MapKey(event.key.keysym.sym)) {
                    Input::Apply(KeyEvent{*key, event.type == SDL_KEYDOWN});
                }
                break;
            case SDL_TEXTINPUT:
                Input::Apply(TextInputEvent{event.text.text});
                break;
            default:
                break;
        }
    }
    // Injected events follow the window's own, in the order they were queued, and mPlayerInput
    // does not hold them back.
    for (const auto& injected : mPending) {
        Input::Apply(injected);
    }
    mPending.clear();
    return true;
}

float SdlBackend::NextFrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t last = mLastCounter;
    // Stamped even when the delta is fixed, since Present measures the time spent on the frame
    // from here.
    mLastCounter = now;
    if (mFixedDelta) {
        return *mFixedDelta;
    }
    // The first frame has no earlier stamp to measure from, so it counts as one sixtieth of a
    // second.
    if (last == 0) {
        return 1.0f / 60.0f;
    }
    const double seconds =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The upper bound keeps a long stall from reaching the game as one huge step; the lower one
    // keeps the delta above zero.
    return std::clamp(static_cast<float>(seconds), 1e-4f, Time::MaximumDeltaTime);
}

IGraphicsDevice* SdlBackend::Graphics() {
    return &mContext.Device();
}

void SdlBackend::Present(bool drew) {
    if (drew) {
        mContext.Swap();
        // The request stands until a swap has happened, so a frame that drew nothing does not lose
        // it.
        mMustRedraw = false;
    }
    // A drawn frame or an event restarts the count. At 60 frames a second, 30 quiet frames last
    // half a second; after that a frame is given 100 ms instead of about 16.7.
    mQuietFrames = drew || mHadEvents ? 0 : mQuietFrames + 1;
    const bool idle = mQuietFrames >= QuietFramesBeforeIdle;
    const double frame = 1.0 / (idle ? IdleFrameRate : FrameRate());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - mLastCounter) / frequency;
    // A frame that has used up its time, whether in work or in a swap that waited for the display,
    // gets no further wait.
    if (mLastCounter == 0 || spent >= frame) {
        return;
    }
    // Rounded down to whole milliseconds: at 60 frames a second with 5 ms spent, about 11.67 ms
    // remain and the wait is 11.
    const auto wait = static_cast<int>((frame - spent) * 1000.0);
    if (idle) {
        // Leaves the event in the queue for the next frame's poll.
        SDL_WaitEventTimeout(nullptr, wait);
    } else {
        SDL_Delay(static_cast<Uint32>(wait));
    }
}

}  // namespace Engine
