#include "framework/signals/Bindings.h"

#include <cassert>
#include <utility>

namespace Frame::Signals {

void Bindings::Add(std::shared_ptr<IDisposable> disposable) {
    assert(disposable && "a binding group holds disposables, not nothing");
    mDisposables.push_back(std::move(disposable));
}

void Bindings::Dispose() {
    // By index: a member's Dispose may add to the group.
    for (std::size_t i = 0; i < mDisposables.size(); ++i) {
        auto member = mDisposables[i];
        member->Dispose();
    }
}

}  // namespace Frame::Signals
