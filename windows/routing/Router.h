#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <vector>

#include "windows/routing/IRouter.h"
#include "windows/routing/Queuing.h"
#include "windows/routing/Window.h"
#include "windows/routing/detail/SwitcherQueue.h"

namespace Engine {
class Camera;
}

namespace Frame::Routing {

// What every router shares, whatever its switcher and queuing: the windows, the queue, the
// camera and the drawing stack's offset and step.
class RouterBase : public IRouter {
public:
    class Routing : public IRouting, public std::enable_shared_from_this<Routing> {
    public:
        // switcher is null when the router held no matching window.
        explicit Routing(std::shared_ptr<ISwitcher> switcher) : mSwitcher(std::move(switcher)) {}

        Engine::Tasks::Future<std::any> Closed() override;
        std::shared_ptr<IActOf<std::any>> ClosedAct() override;
        void Run() override;
        // Starts the switcher's show on its own and waits until the window has appeared.
        virtual std::shared_ptr<IAct> Shown();

        const std::shared_ptr<ISwitcher>& Switcher() const { return mSwitcher; }

    private:
        std::shared_ptr<ISwitcher> mSwitcher;
    };

    RouterBase(const RouterBase&) = delete;
    RouterBase& operator=(const RouterBase&) = delete;
    // Ends every showing still queued, so that nothing waits for ever on a router that is gone.
    ~RouterBase() override;

    // Deactivates the window and appends it.
    void Add(Window& window);
    // The first window of type T (or derived from it), in order of Add; null if none.
    template <class T>
    T* Resolve() const {
        for (Window* window : mWindows) {
            if (auto* found = dynamic_cast<T*>(window)) {
                return found;
            }
        }
        return nullptr;
    }

    Engine::Camera* Camera() const { return mCamera; }
    int SortOrderOffset() const { return mSortOrderOffset; }
    int SortOrderDelta() const { return mSortOrderDelta; }
    const SwitcherQueue& PresentationalQueue() const { return mPresentationalQueue; }

    // The windows in order of Add.
    auto begin() const { return mWindows.begin(); }
    auto end() const { return mWindows.end(); }

protected:
    RouterBase(Engine::Camera* camera, int sortOrderOffset, int sortOrderDelta)
        : mCamera(camera), mSortOrderOffset(sortOrderOffset), mSortOrderDelta(sortOrderDelta) {}

    Window* Find(WindowFilter filter) const;
    std::shared_ptr<IRouting> Present(Window& window, std::shared_ptr<ISwitcher> switcher,
                                      std::shared_ptr<IQueuing> queuing, std::any data);

private:
    std::vector<Window*> mWindows;
    SwitcherQueue mPresentationalQueue;
    Engine::Camera* mCamera;
    int mSortOrderOffset;
    int mSortOrderDelta = 1;
};

// A router whose Show makes a new S for each showing and a new Q to place it.
template <class S, class Q>
requires std::derived_from<S, ISwitcher> && std::default_initializable<S> &&
    std::derived_from<Q, IQueuing> && std::default_initializable<Q>
class Router final : public RouterBase {
public:
    Router(int sortOrderOffset, int sortOrderDelta)
        : RouterBase(nullptr, sortOrderOffset, sortOrderDelta) {}
    Router(Engine::Camera* camera, int sortOrderOffset, int sortOrderDelta)
        : RouterBase(camera, sortOrderOffset, sortOrderDelta) {}

protected:
    std::shared_ptr<IRouting> ShowWindow(WindowFilter filter, std::shared_ptr<ISwitcher> switcher,
                                         std::any data) override {
        Window* window = Find(filter);
        if (window == nullptr) {
            return std::make_shared<Routing>(nullptr);
        }
        if (switcher == nullptr) {
            switcher = std::make_shared<S>();
        }
        return Present(*window, std::move(switcher), std::make_shared<Q>(), std::move(data));
    }
};

}  // namespace Frame::Routing
