#include "engine/backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/backends/Runtime.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebStorage.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"

namespace Engine {
namespace {

constexpr const char* CanvasSelector = "#canvas";
// A frame longer than this (a stalled tab, a debugger) counts as this long.
constexpr float MaxFrameDelta = 0.25f;

using PageCallback = void (*)(void*);

// Pagehide has no html5.h callback; the page calls back through the function table.
EM_JS(void, ListenToPageHide, (PageCallback callback, void* user), {
    window.addEventListener(
        'pagehide', function() { wasmTable.get(callback)(user); });
});

// The page's safe-area insets in CSS pixels (left, right, top, bottom), as its probe element
// (#safe-area, padded by env(safe-area-inset-*)) resolves them; none without the probe.
EM_JS(void, ReadSafeInsets, (float* out), {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    [ 'paddingLeft', 'paddingRight', 'paddingTop', 'paddingBottom' ].forEach(
        function(side, i) { HEAPF32[(out >> 2) + i] = style ? parseFloat(style[side]) || 0 : 0; });
});

ScreenInsets SafeInsetsInPixels(double pixelsPerCssPixel) {
    float css[4] = {};
    ReadSafeInsets(css);
    const auto pixels = [pixelsPerCssPixel](float value) {
        return static_cast<float>(value * pixelsPerCssPixel);
    };
    return {pixels(css[0]), pixels(css[1]), pixels(css[2]), pixels(css[3])};
}

WebBackend& Of(void* user) {
    return *static_cast<WebBackend*>(user);
}

std::optional<KeyCode> MapKey(std::string_view key) {
    static constexpr std::pair<std::string_view, KeyCode> Keys[] = {
        {"Backspace", KeyCode::Backspace},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Tab", KeyCode::Tab},
        {"Delete", KeyCode::Delete},
        {"ArrowLeft", KeyCode::Left},
        {"ArrowRight", KeyCode::Right},
        {"ArrowUp", KeyCode::Up},
        {"ArrowDown", KeyCode::Down},
        {" ", KeyCode::Space},
        // The game's letter shortcuts, with or without Shift.
        {"w", KeyCode::W},
        {"W", KeyCode::W},
        {"a", KeyCode::A},
        {"A", KeyCode::A},
        {"s", KeyCode::S},
        {"S", KeyCode::S},
        {"d", KeyCode::D},
        {"D", KeyCode::D},
        {"u", KeyCode::U},
        {"U", KeyCode::U},
        {"m", KeyCode::M},
        {"M", KeyCode::M},
    };
    for (const auto& [name, code] : Keys) {
        if (name == key) {
            return code;
        }
    }
    return std::nullopt;
}

int MapButton(unsigned short button) {
    // The page numbers left, middle, right; the engine left, right, middle.
    switch (button) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return -1;
    }
}

}  // namespace

WebBackend::WebBackend(WebCanvas& canvas) : mCanvas(canvas) {
    Screen::SetSize(mCanvas.Width(), mCanvas.Height());
    Screen::SetSafeInsets(SafeInsetsInPixels(mCanvas.PixelsPerCssPixel()));

    // Returning true keeps the page from acting on the event: no scroll, zoom, pull-to-refresh,
    // text selection or the mouse events that browsers make up from touches.
    const auto touch = [](int type, const EmscriptenTouchEvent* event, void* user) -> EM_BOOL {
        auto& backend = Of(user);
        backend.OnPointer(true);
        const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                                                                      : TouchPhase::Canceled;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& point = event->touches[i];
            if (point.isChanged) {
                backend.Inject(TouchEvent{static_cast<int>(point.identifier), phase,
                                          backend.ToScreen(point.targetX, point.targetY)});
            }
        }
        return EM_TRUE;
    };
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_TRUE, touch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_TRUE, touch);

    // A press starts on the canvas; moves and the release are followed over the whole window,
    // so that a drag that leaves the canvas still ends. The canvas covers the window from its
    // top-left corner, so window coordinates are canvas coordinates.
    const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* user) -> EM_BOOL {
        auto& backend = Of(user);
        backend.OnPointer(false);
        backend.Inject(MouseMoveEvent{backend.ToScreen(event->clientX, event->clientY)});
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (const int button = MapButton(event->button); button >= 0) {
                backend.Inject(MouseButtonEvent{button, type == EMSCRIPTEN_EVENT_MOUSEDOWN});
            }
        }
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    };
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);

    // The page does not scroll: the wheel scrolls the list under the mouse. Browsers give the
    // distance in pixels (about 100 a notch), lines (3 a notch) or pages.
    const auto wheel = [](int, const EmscriptenWheelEvent* event, void* user) -> EM_BOOL {
        const double perNotch = event->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                                : event->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                     : 1.0;
        Of(user).Inject(MouseWheelEvent{static_cast<float>(-event->deltaY / perNotch)});
        return EM_TRUE;
    };
    emscripten_set_wheel_callback(CanvasSelector, this, EM_TRUE, wheel);

    const auto key = [](int type, const EmscriptenKeyboardEvent* event, void* user) -> EM_BOOL {
        auto& backend = Of(user);
        if (event->ctrlKey || event->metaKey || event->altKey) {
            return EM_FALSE;  // the browser's own shortcuts
        }
        const std::string_view name = event->key;
        if (const auto code = MapKey(name)) {
            backend.Inject(KeyEvent{*code, type == EMSCRIPTEN_EVENT_KEYDOWN});
        }
        // A printable key is one character, however many bytes it takes.
        const bool printable =
            !name.empty() && name.size() <= 4 && (name.size() == 1 || (name[0] & 0x80) != 0);
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && printable && backend.WantsText()) {
            backend.Inject(TextInputEvent{std::string(name)});
            return EM_TRUE;
        }
        return MapKey(name) ? EM_TRUE : EM_FALSE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);

    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* user) {
            Of(user).OnHidden(event->hidden != 0);
            return EM_FALSE;
        });
    const auto focus = [](int type, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
        Of(user).OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
        return EM_FALSE;
    };
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, focus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, focus);
    ListenToPageHide([](void* user) { Of(user).OnPageHide(); }, this);
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
}

void WebBackend::OnPointer(bool touch) {
    // A touch screen may also have a mouse: the last pointer used tells how to read it.
    Application::SetTouchInput(touch);
}

void WebBackend::OnHidden(bool hidden) {
    if (mRuntime != nullptr && hidden != Application::IsPaused()) {
        if (hidden) {
            mRuntime->NotifyFocus(false);
            mRuntime->NotifyPause(true);
        } else {
            mMustRedraw = true;
            mRuntime->NotifyPause(false);
            mRuntime->NotifyFocus(true);
        }
    }
    // What the pause saved, before the page may go: also when it was already hidden, since
    // leaving it then (pagehide) is the last chance.
    if (hidden) {
        WebStorage::KeepInPage();
    }
}

void WebBackend::OnFocus(bool focused) {
    if (mRuntime != nullptr && focused != Application::IsFocused()) {
        mRuntime->NotifyFocus(focused);
    }
}

void WebBackend::OnPageHide() {
    OnHidden(true);
}

Vector2 WebBackend::ToScreen(double cssX, double cssY) const {
    // The page counts CSS pixels from the top; the engine counts pixels from the bottom.
    const double ratio = mCanvas.PixelsPerCssPixel();
    return {static_cast<float>(cssX * ratio),
            static_cast<float>(Screen::Height()) - static_cast<float>(cssY * ratio)};
}

bool WebBackend::PollEvents(Runtime& runtime) {
    mRuntime = &runtime;
    if (mCanvas.FollowPageSize()) {
        Screen::SetSize(mCanvas.Width(), mCanvas.Height());
        // The insets move with the notch as the phone turns.
        Screen::SetSafeInsets(SafeInsetsInPixels(mCanvas.PixelsPerCssPixel()));
        mMustRedraw = true;  // a resized canvas starts blank
    }
    mTextInput = Input::IsTextInputWanted();
    for (auto& event : mPending) {
        Input::Apply(std::move(event));
    }
    mPending.clear();
    return true;
}

float WebBackend::NextFrameDelta() {
    const double now = emscripten_get_now();
    const double last = mLastNow;
    mLastNow = now;
    if (mFixedDelta) {
        return *mFixedDelta;
    }
    if (last == 0.0) {
        return 1.0f / 60.0f;
    }
    return std::clamp(static_cast<float>((now - last) / 1000.0), 1e-4f, MaxFrameDelta);
}

IGraphicsDevice* WebBackend::Graphics() {
    return &mCanvas.Device();
}

void WebBackend::Present(bool drew) {
    if (drew) {
        mMustRedraw = false;
    }
}

}  // namespace Engine
