#pragma once

#include <any>
#include <memory>
#include <vector>

#include "windows/routing/Displays.h"
#include "windows/routing/IWindow.h"

namespace Engine {
class Camera;
class Canvas;
class ParticleSystemRenderer;
}  // namespace Engine

namespace Frame {
class IAct;
}

namespace Frame::Routing {

class Window;

// Drives one window through one showing: initialise with data, appear (with the show animator),
// later disappear (with the hide animator) and dispose. A new one is made every time a window is
// shown; once its three flags are set there is no way back. It also places the window's canvases
// and particle renderers in its router's drawing stack.
class WindowLifecycler final : public IWindowEvents,
                               public std::enable_shared_from_this<WindowLifecycler> {
    struct Key {};

public:
    // A life cycle for the window, which from now on sends its close requests here.
    static std::shared_ptr<WindowLifecycler> Create(Window& window);
    WindowLifecycler(Key, Window& window);

    Window& GetWindow() const { return *mWindow; }

    // The camera given to the window's canvases; null for none.
    Engine::Camera* Camera() const { return mCamera; }
    void SetCamera(Engine::Camera* camera) { mCamera = camera; }

    // What the window passed to Close; empty until then.
    const std::any& Result() const { return mResult; }

    // The switcher of this showing; null once it was disposed.
    const std::shared_ptr<IWindowEvents>& Events() const { return mEvents; }
    void SetEvents(std::shared_ptr<IWindowEvents> events) { mEvents = std::move(events); }

    bool IsShown() const { return mIsShown; }
    bool IsHidden() const { return mIsHidden; }
    bool IsClosing() const { return mIsClosing; }

    // The router's offset; applies SetSortOrder(offset + the place in the stack).
    void SetSortOrderOffset(int offset);
    // The place in the router's stack, above the offset; applies SetSortOrder(order + offset).
    void SetStackOrder(int order);
    // Highest minus lowest drawing order inside the window, as found on the first placement.
    int SortOrderLength() const { return mSortOrderLength; }
    void SetSortOrderLength(int length) { mSortOrderLength = length; }

    // The act that shows the window, or hides it. With Instant, or without the animator, it
    // does everything in one step.
    std::shared_ptr<IAct> Show(Displays presentation, std::any data);
    std::shared_ptr<IAct> Hide(Displays presentation);

    // Puts the window's lowest drawing order at order, keeping the order inside the window.
    void SetSortOrder(int order);
    // Every canvas of the window draws at its own order, with the root canvas's render mode and
    // this life cycle's camera.
    void EnableOverrideSorting();
    // Ends the showing: every flag is set, so whoever waits for it goes on.
    void Dispose();

    // The window's close request: keeps the result and passes the request on to the switcher.
    void OnClose(std::any result) override;

private:
    void Collect();
    int LowestOrder() const;

    Window* mWindow;
    Engine::Camera* mCamera = nullptr;
    std::any mResult;
    std::shared_ptr<IWindowEvents> mEvents;
    // Collected on the first placement, inactive objects included.
    bool mCollected = false;
    std::vector<Engine::Canvas*> mCanvases;
    std::vector<Engine::ParticleSystemRenderer*> mParticels;
    int mSortOrder = 0;
    int mSortOrderLength = 0;
    int mSortOrderOffset = 0;
    bool mIsShown = false;
    bool mIsHidden = false;
    bool mIsClosing = false;
};

}  // namespace Frame::Routing
