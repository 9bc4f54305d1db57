#pragma once

#include <cstddef>
#include <list>
#include <utility>

namespace Frame::Collections {

// A stack whose oldest element can be dropped too: the level's bounded undo history. Enumerates
// from newest to oldest.
template <class T>
class StackList {
public:
    std::size_t Count() const { return mItems.size(); }

    void Push(T item) { mItems.push_front(std::move(item)); }

    // The newest element, or T's empty value when there is none.
    T Pop() {
        if (mItems.empty()) {
            return T{};
        }
        T item = std::move(mItems.front());
        mItems.pop_front();
        return item;
    }

    void RemoveLast() {
        if (!mItems.empty()) {
            mItems.pop_back();
        }
    }

    void Clear() { mItems.clear(); }

    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

private:
    std::list<T> mItems;
};

}  // namespace Frame::Collections
