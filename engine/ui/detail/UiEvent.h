#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A listener list for widget events (a click, a new value). Listeners run in the order they
// were added; adding or removing during a call takes effect from the next call.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        mListeners.emplace_back(mNextId, std::move(listener));
        return mNextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    std::size_t ListenerCount() const { return mListeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = mListeners;
        for (const auto& [id, listener] : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int mNextId = 1;
};

}  // namespace Engine
