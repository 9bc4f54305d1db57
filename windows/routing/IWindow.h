#pragma once

#include <any>

namespace Frame::Routing {

// What a router holds.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Called once, when the window is added to a router.
    virtual void OnRouted() = 0;
};

// Receives a window's request to close, with whatever the window hands back (may be empty).
class IWindowEvents {
public:
    virtual ~IWindowEvents() = default;
    virtual void OnClose(std::any result) = 0;
};

}  // namespace Frame::Routing
