/*
 * Places one window in a drawing stack and builds the acts that take it through appearing and
 * disappearing. The two order setters each store their half of the position and funnel into
 * SetSortOrder, which shifts the collected canvases and particle renderers together. Show and Hide
 * ask the window for its animator at once, but the window callbacks run only when the returned act
 * does, and the last step of each act raises the flag that tells it is done. A close request takes
 * the other direction: from the window through OnClose to mEvents.
 */
#include "windows/routing/WindowLifecycler.h"

#include <algorithm>
#include <climits>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sequencer/Act.h"
#include "windows/animations/WindowAnimator.h"
#include "windows/routing/Window.h"

namespace Frame::Routing {

std::shared_ptr<WindowLifecycler> WindowLifecycler::Create(Window& window) {
    // Show and Hide call shared_from_this, which needs an owning shared_ptr, so instances come
    // from make_shared here. The window is connected afterwards because the constructor cannot yet
    // hand out such a pointer.
    auto lifecycler = std::make_shared<WindowLifecycler>(Key{}, window);
    window.SetEvents(lifecycler);
    return lifecycler;
}

WindowLifecycler::WindowLifecycler(Key, Window& window) : mWindow(&window) {}

// ---- drawing order -----------------------------------------------------------------------

void WindowLifecycler::SetSortOrderOffset(int offset) {
    mSortOrderOffset = offset;
    // The sum is the same whichever setter comes last: offset 100 and stack order 3 give 103.
    SetSortOrder(offset + mSortOrder);
}

void WindowLifecycler::SetStackOrder(int order) {
    mSortOrder = order;
    SetSortOrder(order + mSortOrderOffset);
}

void WindowLifecycler::Collect() {
    if (mCollected) {
        return;
    }
    // Set before the search, so that a window with nothing to draw is not searched again. Canvases
    // or particle renderers added after this point are not picked up.
    mCollected = true;
    const Engine::GameObject& root = mWindow->GetGameObject();
    mCanvases = root.GetComponentsInChildren<Engine::Canvas>(true);
    mParticels = root.GetComponentsInChildren<Engine::ParticleSystemRenderer>(true);
    // With both lists empty the bounds below would keep their start values, and INT_MIN - INT_MAX
    // overflows.
    if (mCanvases.empty() && mParticels.empty()) {
        mSortOrderLength = 0;
        return;
    }
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const Engine::Canvas* canvas : mCanvases) {
        lowest = std::min(lowest, canvas->SortingOrder());
        highest = std::max(highest, canvas->SortingOrder());
    }
    for (const Engine::ParticleSystemRenderer* particles : mParticels) {
        lowest = std::min(lowest, particles->SortingOrder());
        highest = std::max(highest, particles->SortingOrder());
    }
    // Orders 2, 5 and 7 give 5. Placement moves everything by one amount, so this span stays valid
    // without being computed again.
    mSortOrderLength = highest - lowest;
}

// Read afresh for each placement, since the previous one moved the orders. Empty lists yield
// INT_MAX, so SetSortOrder returns before calling this without canvases.
int WindowLifecycler::LowestOrder() const {
    int lowest = INT_MAX;
    for (const Engine::Canvas* canvas : mCanvases) {
        lowest = std::min(lowest, canvas->SortingOrder());
    }
    for (const Engine::ParticleSystemRenderer* particles : mParticels) {
        lowest = std::min(lowest, particles->SortingOrder());
    }
    return lowest;
}

void WindowLifecycler::SetSortOrder(int order) {
    Collect();
    if (mCanvases.empty()) {
        Engine::Log::Error(
            "Please, put Window script (or its descendants) on the node with Canvas script!");
        return;
    }
    // Orders 2, 5 and 7 placed at 10 give a diff of 8 and become 10, 13 and 15. Placing at 10
    // again gives 0 and changes nothing.
    const int diff = order - LowestOrder();
    for (Engine::Canvas* canvas : mCanvases) {
        canvas->SetSortingOrder(canvas->SortingOrder() + diff);
    }
    for (Engine::ParticleSystemRenderer* particles : mParticels) {
        particles->SetSortingOrder(particles->SortingOrder() + diff);
    }
}

void WindowLifecycler::EnableOverrideSorting() {
    Collect();
    for (Engine::Canvas* canvas : mCanvases) {
        canvas->SetRenderMode(canvas->RootCanvas()->GetRenderMode());
        // The camera is read when the act runs, so SetCamera has to come before the first step of
        // Show.
        canvas->SetWorldCamera(mCamera);
        canvas->SetOverrideSorting(true);
    }
}

// ---- showing and hiding ------------------------------------------------------------------

std::shared_ptr<IAct> WindowLifecycler::Show(Displays presentation, std::any data) {
    // The steps capture self, so the life cycle lives at least as long as the act that holds them.
    auto self = shared_from_this();
    Animations::WindowAnimator* animator = mWindow->OnShow();
    auto appear = [self, data = std::move(data)] {
        self->mWindow->GetGameObject().SetActive(true);
        self->EnableOverrideSorting();
        self->mWindow->OnInitialize(data);
        self->mWindow->OnAppearing();
    };
    auto appeared = [self] {
        self->mWindow->OnAppeared();
        // Raised after OnAppeared returns, so code waiting on this step's flag finds the callback
        // finished.
        self->mIsShown = true;
    };

    auto sequence = Act::Sequence();
    if (presentation == Displays::Instant || animator == nullptr) {
        Act::Action(sequence, [appear, appeared, animator] {
            appear();
            if (animator != nullptr) {
                animator->Shown();
            }
            appeared();
        });
        return sequence;
    }
    Act::Action(sequence, [appear, animator] {
        appear();
        // The animated objects start from their hidden state.
        animator->Hidden();
    });
    // Built when reached, so that the animator sees the state the first step left.
    Act::Factory(sequence, [animator] { return animator->Show(); });
    Act::Action(sequence, appeared);
    return sequence;
}

std::shared_ptr<IAct> WindowLifecycler::Hide(Displays presentation) {
    auto self = shared_from_this();
    Animations::WindowAnimator* animator = mWindow->OnHide();
    auto disappeared = [self] {
        // Both callbacks run while the object is still active; deactivation follows, and the flag
        // comes last.
        self->mWindow->OnDisappeared();
        self->mWindow->OnDispose();
        self->mWindow->GetGameObject().SetActive(false);
        self->mIsHidden = true;
    };

    auto sequence = Act::Sequence();
    if (presentation == Displays::Instant || animator == nullptr) {
        Act::Action(sequence, [self, animator, disappeared] {
            self->mWindow->OnDisappearing();
            if (animator != nullptr) {
                animator->Hidden();
            }
            disappeared();
        });
        return sequence;
    }
    Act::Action(sequence, [self, animator] {
        self->mWindow->OnDisappearing();
        // The animated objects start from their shown state.
        animator->Shown();
    });
    Act::Insert(sequence, animator->Hide());
    Act::Action(sequence, disappeared);
    return sequence;
}

// ---- closing -----------------------------------------------------------------------------

void WindowLifecycler::Dispose() {
    // Only flags change here: no window callback runs and mEvents is kept.
    mIsShown = true;
    mIsHidden = true;
    mIsClosing = true;
}

void WindowLifecycler::OnClose(std::any result) {
    // Result and flag are stored before forwarding, so the handler can already read them, and they
    // are kept even when mEvents is null.
    mResult = std::move(result);
    mIsClosing = true;
    // Held here: the switcher may let go of this showing while it handles the request.
    if (const auto events = mEvents) {
        events->OnClose(mResult);
    }
}

}  // namespace Frame::Routing
