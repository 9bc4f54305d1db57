/*
 * Holds the windows and their queue, and turns a request to show one into a handle. Present
 * initialises the switcher, which queues it at once; the show itself begins only when the handle
 * asks the switcher for its OnShow act. Run and ClosedAct each ask for it, and Closed does so
 * through ClosedAct, so using two of them on one handle asks for the show twice.
 */
#include "windows/routing/Router.h"

#include <cassert>

#include "sequencer/Act.h"
#include "windows/routing/WindowLifecycler.h"

namespace Frame::Routing {

// ---- router ------------------------------------------------------------------------------

RouterBase::~RouterBase() {
    // A switcher and its showing refer to each other until it is disposed.
    const auto nodes = mPresentationalQueue.Nodes();
    // Walks a copy of the list, so a dispose that changes the queue cannot upset the loop.
    for (const auto& node : nodes) {
        node->Value()->OnDispose();
    }
}

void RouterBase::Add(Window& window) {
    window.OnRouted();
    mWindows.push_back(&window);
}

Window* RouterBase::Find(WindowFilter filter) const {
    // Asking for a base type yields whichever window derived from it was added first.
    for (Window* window : mWindows) {
        if (filter(*window)) {
            return window;
        }
    }
    return nullptr;
}

std::shared_ptr<IRouting> RouterBase::Present(Window& window, std::shared_ptr<ISwitcher> switcher,
                                              std::shared_ptr<IQueuing> queuing, std::any data) {
    assert(switcher != nullptr && queuing != nullptr);
    assert(switcher->Lifecycler() == nullptr && "a switcher serves one showing");
    switcher->Initialize(mCamera, mPresentationalQueue, std::move(queuing), window, std::move(data),
                         mSortOrderOffset, mSortOrderDelta);
    return std::make_shared<Routing>(std::move(switcher));
}

// ---- routing -----------------------------------------------------------------------------

void RouterBase::Routing::Run() {
    // The lambda's copy keeps the handle alive after the caller drops it.
    auto self = shared_from_this();
    Act::Run(Act::Factory(Act::Sequence(), [self] { return self->Shown(); }));
}

std::shared_ptr<IAct> RouterBase::Routing::Shown() {
    if (mSwitcher == nullptr) {
        return Act::CreateEmpty();
    }
    const auto lifecycler = mSwitcher->Lifecycler();
    auto sequence = Act::Sequence();
    Act::Invoke(sequence, mSwitcher->OnShow());
    Act::Update(sequence, [lifecycler] { return lifecycler->IsShown(); });
    return sequence;
}

std::shared_ptr<IActOf<std::any>> RouterBase::Routing::ClosedAct() {
    if (mSwitcher == nullptr) {
        return Act::CreateEmpty<std::any>();
    }
    const auto lifecycler = mSwitcher->Lifecycler();
    auto sequence = Act::Sequence();
    // Waiting for the close shows the window too.
    Act::Invoke(sequence, mSwitcher->OnShow());
    // Hidden alone is not enough: a swap hides the window below while its showing goes on, and
    // that wait must continue.
    return Act::Update<std::any>(
        sequence, [lifecycler] { return lifecycler->IsHidden() && lifecycler->IsClosing(); },
        [lifecycler] { return lifecycler->Result(); });
}

Engine::Tasks::Future<std::any> RouterBase::Routing::Closed() {
    if (mSwitcher == nullptr) {
        return Engine::Tasks::Future<std::any>::FromValue(std::any{});
    }
    Engine::Tasks::Promise<std::any> promise;
    auto future = promise.GetFuture();
    // Kept in a variable as well as inserted, because the last action reads its result once the
    // sequence has passed it.
    auto closed = ClosedAct();
    auto sequence = Act::Insert(Act::Sequence(), std::shared_ptr<IAct>(closed));
    // Dropped unrun (the scene torn down), the action takes the promise with it and the waiter
    // hears BrokenPromise instead of waiting for ever.
    Act::Action(sequence, [promise, closed]() mutable { promise.SetValue(closed->Result()); });
    Act::Run(sequence);
    return future;
}

}  // namespace Frame::Routing
