/*
 * Carries one showing through its place in the queue: setup creates a life cycle for the window,
 * pushes the switcher and restacks the drawing order. A close request runs the derived class's
 * closing act, which can use the helpers here to reveal the entry below and to take its own out.
 * The helpers reach neighbours through the node, so they have nothing to act on once it has left
 * the queue.
 */
#include "windows/routing/AbstractSwitcher.h"

#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sequencer/Act.h"
#include "windows/routing/Window.h"
#include "windows/routing/WindowLifecycler.h"

namespace Frame::Routing {

void AbstractSwitcher::OnClose(std::any result) {
    // The result is dropped here; whoever waits for the close reads it from the life cycle.
    static_cast<void>(result);
    if (mIsClosing) {
        return;
    }
    Act::Run(Act::Insert(Act::Sequence(), OnClose()));
    mIsClosing = true;
}

void AbstractSwitcher::Initialize(Engine::Camera* camera, SwitcherQueue& queue,
                                  std::shared_ptr<IQueuing> queuing, Window& window, std::any data,
                                  int sortOrderOffset, int sortOrderDelta) {
    assert(queuing != nullptr && "a switcher needs a queuing");
    assert(!weak_from_this().expired() && "switchers are made with std::make_shared");
    mQueue = &queue;
    mQueuing = std::move(queuing);
    mWindow = &window;
    RefreshCamera(camera, window);
    mLifecycler = WindowLifecycler::Create(window);
    mLifecycler->SetCamera(camera);
    mLifecycler->SetSortOrderOffset(sortOrderOffset);
    // From here the life cycle and this switcher refer to each other; OnDispose breaks the pair.
    mLifecycler->SetEvents(shared_from_this());
    mData = std::move(data);
    // The life cycle must be set before this: RefreshSortOrder asks every queued switcher, this
    // one included, for its own.
    mNode = mQueuing->Push(queue, shared_from_this());
    RefreshSortOrder(sortOrderDelta);
    OnInitialize();
}

void AbstractSwitcher::Initialize(ISwitcher& switcher) {
    mQueue = switcher.Queue();
    mQueuing = switcher.Queuing();
    mWindow = switcher.GetWindow();
    mLifecycler = switcher.Lifecycler();
    if (mLifecycler != nullptr) {
        mLifecycler->SetEvents(shared_from_this());
    }
    mData = switcher.Data();
    // The shared node keeps the switcher it was pushed with as its value, so RemoveCurrent
    // disposes that one, not this.
    mNode = switcher.Node();
    OnInitialize();
}

void AbstractSwitcher::OnDispose() {
    if (mLifecycler == nullptr) {
        return;
    }
    mLifecycler->Dispose();
    mLifecycler->SetEvents(nullptr);
}

// ---- helpers -----------------------------------------------------------------------------

std::shared_ptr<IAct> AbstractSwitcher::TryShowPrevious(Displays displays) {
    const auto node = Node();
    const auto previous = node != nullptr ? node->Previous() : nullptr;
    if (previous == nullptr) {
        return Act::CreateEmpty();
    }
    const auto& switcher = previous->Value();
    return switcher->Lifecycler()->Show(displays, switcher->Data());
}

std::shared_ptr<IAct> AbstractSwitcher::TryHidePrevious(Displays displays) {
    const auto node = Node();
    const auto previous = node != nullptr ? node->Previous() : nullptr;
    if (previous == nullptr) {
        return Act::CreateEmpty();
    }
    return previous->Value()->Lifecycler()->Hide(displays);
}

void AbstractSwitcher::RemoveCurrent() {
    const auto node = Node();
    if (node == nullptr) {
        return;
    }
    // Held: the node may be the last thing that keeps this switcher alive.
    const auto switcher = node->Value();
    switcher->OnDispose();
    if (SwitcherQueue* list = node->List()) {
        list->Remove(node);
    }
    mNode.reset();
}

void AbstractSwitcher::RemovePreviousAll() {
    const auto node = Node();
    if (node == nullptr) {
        return;
    }
    // Previous is asked afresh after each removal: with A, B, C queued and C current, B goes
    // first, then A, and then null ends the loop.
    while (const auto previous = node->Previous()) {
        previous->Value()->OnDispose();
        node->List()->Remove(previous);
    }
}

void AbstractSwitcher::RefreshSortOrder(int sortOrderDelta) {
    if (mQueue == nullptr) {
        return;
    }
    // With a delta of 1 and lengths of 3 and 2, the first three entries get stack orders 0, 4 and
    // 7.
    int sum = 0;
    for (const auto& node : mQueue->Nodes()) {
        const auto lifecycler = node->Value()->Lifecycler();
        lifecycler->SetStackOrder(sum);
        sum += sortOrderDelta + lifecycler->SortOrderLength();
    }
}

void AbstractSwitcher::RefreshCamera(Engine::Camera* camera, Window& window) {
    // Without a camera the canvas keeps the one it has.
    if (camera == nullptr) {
        return;
    }
    mCanvas = window.GetGameObject().GetComponent<Engine::Canvas>();
    if (mCanvas != nullptr) {
        mCanvas->SetWorldCamera(camera);
    }
}

}  // namespace Frame::Routing
