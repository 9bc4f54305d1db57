#pragma once

#include <optional>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/input/Input.h"

namespace Engine {

class WebCanvas;

// The browser backend: the page's mouse, touch and key events become the engine's input, the
// screen follows the canvas, frames are timed by the page's clock (the browser paces them with
// requestAnimationFrame). A hidden or closed page is the pause and focus notices at once, not
// at the next frame: a hidden page gets no frames, and the game saves on the pause, which the
// page then also keeps in localStorage (WebStorage).
class WebBackend final : public Backend {
public:
    explicit WebBackend(WebCanvas& canvas);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    RuntimePlatform Platform() const override { return RuntimePlatform::WebGLPlayer; }
    bool PollEvents(Runtime& runtime) override;
    float NextFrameDelta() override;
    IGraphicsDevice* Graphics() override;
    // The canvas keeps its picture between frames (the context preserves its buffer) until it is
    // resized or the page is shown again.
    bool MustRedraw() const override { return mMustRedraw; }
    void Present(bool drew) override;

    // Each frame counts as this long instead of the page's clock, when set (?dt=0.05), so that
    // a seed plays the same game on every load.
    void SetFixedDelta(std::optional<float> delta) { mFixedDelta = delta; }
    // Input that a bot or a test sends, applied with the page's at the next frame.
    void Inject(InputEvent event) { mPending.push_back(std::move(event)); }

    // The page's handlers; public for the C callbacks that forward to them.
    void OnPointer(bool touch);
    void OnHidden(bool hidden);
    void OnFocus(bool focused);
    void OnPageHide();
    Vector2 ToScreen(double cssX, double cssY) const;
    bool WantsText() const { return mTextInput; }

private:
    WebCanvas& mCanvas;
    Runtime* mRuntime = nullptr;
    std::vector<InputEvent> mPending;
    std::optional<float> mFixedDelta;
    double mLastNow = 0.0;
    bool mTextInput = false;
    bool mMustRedraw = true;
};

}  // namespace Engine
