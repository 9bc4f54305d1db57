#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Frame::Signals {

using SubscriptionId = std::uint64_t;

// An ordered listener list. The list itself is immutable: subscribing or unsubscribing builds a
// new one and swaps it in, so no listener is lost when two threads subscribe at once, and a
// notification pass runs over the list as it stood when the pass began. Only the swap is
// locked (the standard library's atomic shared_ptr trips the thread sanitizer here); the
// listeners themselves run outside the lock.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(const Args&...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = mNextId.fetch_add(1, std::memory_order_relaxed);
        auto entry = std::make_shared<const Callback>(std::move(callback));
        std::lock_guard lock(mSwap);
        auto next = std::make_shared<List>(mList ? *mList : List{});
        next->push_back({id, std::move(entry)});
        mList = std::move(next);
        return id;
    }

    // Removing a listener that is not there changes nothing.
    void Unsubscribe(SubscriptionId id) {
        std::lock_guard lock(mSwap);
        if (!mList) {
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(mList->size());
        for (const auto& entry : *mList) {
            if (entry.id != id) {
                next->push_back(entry);
            }
        }
        if (next->size() != mList->size()) {
            mList = std::move(next);
        }
    }

    void Invoke(const Args&... args) const {
        const auto list = Snapshot();
        if (!list) {
            return;
        }
        for (const auto& entry : *list) {
            (*entry.callback)(args...);
        }
    }

    std::size_t Count() const {
        const auto list = Snapshot();
        return list ? list->size() : 0;
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<const Callback> callback;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mSwap);
        return mList;
    }

    mutable std::mutex mSwap;
    std::shared_ptr<const List> mList;
    std::atomic<SubscriptionId> mNextId{1};
};

}  // namespace Frame::Signals
