#pragma once

#include <any>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "windows/routing/IWindow.h"

namespace Frame::Animations {
class WindowAnimator;
}

namespace Frame::Routing {

// The base of every screen: a component on the root of a scene object that carries one or more
// canvases. Windows live in the scene for the whole run, inactive until a router shows them. For
// one showing the callbacks come in this order: OnInitialize(data), OnAppearing, [the show
// animation], OnAppeared, ..., OnDisappearing, [the hide animation], OnDisappeared, OnDispose.
// A window subscribes in OnInitialize or OnAppearing and unsubscribes in OnDispose or
// OnDisappeared; each new showing calls OnInitialize again.
class Window : public Engine::Behaviour, public IWindow {
public:
    // The animators of showing and hiding; either may be null (the window then appears or goes
    // in one step), and both may be the same object.
    Animations::WindowAnimator* OnShow() const { return mOnShow; }
    void SetOnShow(Animations::WindowAnimator* animator) { mOnShow = animator; }
    Animations::WindowAnimator* OnHide() const { return mOnHide; }
    void SetOnHide(Animations::WindowAnimator* animator) { mOnHide = animator; }

    // Deactivates the window's object.
    void OnRouted() override;

    // value is the data given to the router's Show.
    virtual void OnInitialize(const std::any& value) = 0;
    virtual void OnAppearing() {}
    virtual void OnAppeared() {}
    virtual void OnDisappearing() {}
    virtual void OnDisappeared() {}
    virtual void OnDispose() {}

    // Where Close goes: the life cycle of the current showing, set by it. The window does not
    // keep a finished showing alive.
    virtual std::shared_ptr<IWindowEvents> Events() const { return mEvents.lock(); }
    virtual void SetEvents(const std::shared_ptr<IWindowEvents>& events) { mEvents = events; }

    // The only way a window ends itself; result reaches whoever waits for the window to close.
    // Does nothing when no showing listens.
    void Close(std::any result = {});

protected:
    Window() = default;
    // A copy (a window in an instantiated template) belongs to no showing yet.
    Window(const Window& other)
        : Engine::Behaviour(other), mOnShow(other.mOnShow), mOnHide(other.mOnHide) {}
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Animations::WindowAnimator* mOnShow = nullptr;
    Animations::WindowAnimator* mOnHide = nullptr;
    std::weak_ptr<IWindowEvents> mEvents;
};

}  // namespace Frame::Routing
