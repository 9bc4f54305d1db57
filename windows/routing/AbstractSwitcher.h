#pragma once

#include <any>
#include <memory>

#include "windows/routing/Displays.h"
#include "windows/routing/ISwitcher.h"
#include "windows/routing/IWindow.h"

namespace Engine {
class Canvas;
}

namespace Frame::Routing {

// The base of every switcher: the queue entry, the life cycle of the showing and the helpers
// that show, hide and forget the entries below. Switchers are shared: make them with
// std::make_shared before Initialize.
class AbstractSwitcher : public ISwitcher,
                         public IWindowEvents,
                         public std::enable_shared_from_this<AbstractSwitcher> {
public:
    // The window asked to close: runs OnClose() once, however often it asks.
    void OnClose(std::any result) override;
    std::shared_ptr<IAct> OnClose() override = 0;

    void Initialize(Engine::Camera* camera, SwitcherQueue& queue, std::shared_ptr<IQueuing> queuing,
                    Window& window, std::any data, int sortOrderOffset,
                    int sortOrderDelta) override;
    // Takes over another switcher's entry and showing, which from now on close through this.
    virtual void Initialize(ISwitcher& switcher);
    virtual void OnInitialize() {}

    SwitcherQueue* Queue() const override { return mQueue; }
    std::shared_ptr<SwitcherNode> Node() const override { return mNode.lock(); }
    std::shared_ptr<IQueuing> Queuing() const override { return mQueuing; }
    Window* GetWindow() const override { return mWindow; }
    std::shared_ptr<WindowLifecycler> Lifecycler() const override { return mLifecycler; }
    const std::any& Data() const override { return mData; }
    void OnDispose() override;

protected:
    AbstractSwitcher() = default;

    // The entry below shown again with its own data, or hidden; an empty act without one.
    std::shared_ptr<IAct> TryShowPrevious(Displays displays);
    std::shared_ptr<IAct> TryHidePrevious(Displays displays);
    // Disposes this entry and takes it out of the queue.
    void RemoveCurrent();
    // Disposes every entry below this one and takes them out; their windows stay as they are.
    void RemovePreviousAll();
    // Restacks the whole queue, first to last.
    void RefreshSortOrder(int sortOrderDelta);
    void RefreshCamera(Engine::Camera* camera, Window& window);

private:
    Engine::Canvas* mCanvas = nullptr;
    bool mIsClosing = false;
    SwitcherQueue* mQueue = nullptr;
    // Weak: the queue owns its nodes, and a node owns its switcher.
    std::weak_ptr<SwitcherNode> mNode;
    std::shared_ptr<IQueuing> mQueuing;
    Window* mWindow = nullptr;
    std::shared_ptr<WindowLifecycler> mLifecycler;
    std::any mData;
};

}  // namespace Frame::Routing
