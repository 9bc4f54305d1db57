#pragma once

#include <any>
#include <memory>

#include "windows/routing/Queuing.h"
#include "windows/routing/detail/SwitcherQueue.h"

namespace Engine {
class Camera;
}

namespace Frame {
class IAct;
}

namespace Frame::Routing {

class Window;
class WindowLifecycler;

// Puts one window into a router's queue and drives it: what happens to the windows before it
// when it shows, and what happens when it closes.
class ISwitcher {
public:
    virtual ~ISwitcher() = default;

    // Takes a place in queue (as queuing decides) for window with its data, under camera, and
    // restacks the queue from sortOrderOffset, sortOrderDelta apart.
    virtual void Initialize(Engine::Camera* camera, SwitcherQueue& queue,
                            std::shared_ptr<IQueuing> queuing, Window& window, std::any data,
                            int sortOrderOffset, int sortOrderDelta) = 0;
    virtual SwitcherQueue* Queue() const = 0;
    // Null before Initialize and once the switcher left its queue.
    virtual std::shared_ptr<SwitcherNode> Node() const = 0;
    virtual std::shared_ptr<IQueuing> Queuing() const = 0;
    virtual Window* GetWindow() const = 0;
    virtual std::shared_ptr<WindowLifecycler> Lifecycler() const = 0;
    virtual const std::any& Data() const = 0;
    virtual std::shared_ptr<IAct> OnShow() = 0;
    virtual std::shared_ptr<IAct> OnClose() = 0;
    // Ends the showing for good: the window's Close reaches nobody any more and every wait for
    // it goes on.
    virtual void OnDispose() = 0;
};

}  // namespace Frame::Routing
