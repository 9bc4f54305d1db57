/*
 * Builds the show and close acts of the popup and swap switchers as sequences whose steps run in
 * the order inserted. Both closes end by removing the entry.
 */
#include "sequencer/Act.h"
#include "windows/routing/PopupSwitcher.h"
#include "windows/routing/SwapSwitcher.h"
#include "windows/routing/WindowLifecycler.h"

namespace Frame::Routing {

std::shared_ptr<IAct> PopupSwitcher::OnShow() {
    auto sequence = Act::Sequence();
    Act::Insert(sequence, Lifecycler()->Show(Displays::Animated, Data()));
    return sequence;
}

std::shared_ptr<IAct> PopupSwitcher::OnClose() {
    auto sequence = Act::Sequence();
    Act::Insert(sequence, Lifecycler()->Hide(Displays::Animated));
    // The action holds the switcher, so it is still alive when the removal runs.
    auto self = shared_from_this();
    Act::Action(sequence, [this, self] { RemoveCurrent(); });
    return sequence;
}

std::shared_ptr<IAct> SwapSwitcher::OnShow() {
    auto sequence = Act::Sequence();
    Act::Insert(sequence, TryHidePrevious(Displays::Animated));
    Act::Insert(sequence, Lifecycler()->Show(Displays::Animated, Data()));
    return sequence;
}

std::shared_ptr<IAct> SwapSwitcher::OnClose() {
    auto sequence = Act::Sequence();
    Act::Insert(sequence, Lifecycler()->Hide(Displays::Animated));
    // The entry below is looked up now, while the sequence is built, so this node must still be
    // queued.
    Act::Insert(sequence, TryShowPrevious(Displays::Animated));
    auto self = shared_from_this();
    Act::Action(sequence, [this, self] { RemoveCurrent(); });
    return sequence;
}

}  // namespace Frame::Routing
