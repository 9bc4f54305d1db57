#pragma once

#include <any>
#include <concepts>
#include <memory>

#include "engine/tasks/Future.h"
#include "sequencer/IAct.h"
#include "windows/routing/ISwitcher.h"

namespace Frame::Routing {

class Window;

// The handle a router's Show returns. Nothing is drawn before it is run or awaited.
class IRouting {
public:
    virtual ~IRouting() = default;

    // Shows the window and waits until it has closed and its hide has finished, or until its
    // showing was ended by another window taking its place; yields what the window passed to
    // Close (empty if it passed nothing or never closed). Completes at once, empty, when the
    // router held no such window.
    virtual Engine::Tasks::Future<std::any> Closed() = 0;
    // The same wait as an act, for a sequence that goes on with the window's result.
    virtual std::shared_ptr<IActOf<std::any>> ClosedAct() = 0;
    // Shows the window on the act manager; the caller goes on at once.
    virtual void Run() = 0;
};

// Shows windows of a fixed set, one presentation queue deep.
class IRouter {
public:
    virtual ~IRouter() = default;

    // Shows the first window of type T (or derived from it) with the router's default switcher.
    template <class T>
    std::shared_ptr<IRouting> Show(std::any data = {}) {
        return ShowWindow(&IsWindowOf<T>, nullptr, std::move(data));
    }
    // The same with the caller's switcher, which must not have been initialised yet.
    template <class T>
    std::shared_ptr<IRouting> Show(std::shared_ptr<ISwitcher> switcher, std::any data) {
        return ShowWindow(&IsWindowOf<T>, std::move(switcher), std::move(data));
    }
    // A switcher alone would be taken for the data.
    template <class T, class S>
    requires std::derived_from<S, ISwitcher> std::shared_ptr<IRouting> Show(
        std::shared_ptr<S> switcher)
    = delete;

protected:
    using WindowFilter = bool (*)(const Window&);

    template <class T>
    static bool IsWindowOf(const Window& window) {
        return dynamic_cast<const T*>(&window) != nullptr;
    }

    // switcher is null for the router's default one.
    virtual std::shared_ptr<IRouting> ShowWindow(WindowFilter filter,
                                                 std::shared_ptr<ISwitcher> switcher,
                                                 std::any data) = 0;
};

}  // namespace Frame::Routing
