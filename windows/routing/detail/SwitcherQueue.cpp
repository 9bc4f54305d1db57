/*
 * Keeps the stack order in one vector; a node stores no index or links and finds its neighbours by
 * searching that vector through its back pointer. AddLast sets the pointer, and Remove and the
 * queue's destructor clear it. A node held elsewhere can therefore outlive its place in the queue.
 */
#include "windows/routing/detail/SwitcherQueue.h"

#include <algorithm>
#include <cassert>

namespace Frame::Routing {

std::shared_ptr<SwitcherNode> SwitcherNode::Previous() const {
    if (mList == nullptr) {
        return nullptr;
    }
    const std::ptrdiff_t index = mList->IndexOf(*this);
    assert(index >= 0 && "a node that knows its queue is in it");
    return index > 0 ? mList->mNodes[static_cast<std::size_t>(index - 1)] : nullptr;
}

std::shared_ptr<SwitcherNode> SwitcherNode::Next() const {
    if (mList == nullptr) {
        return nullptr;
    }
    const std::ptrdiff_t index = mList->IndexOf(*this);
    assert(index >= 0 && "a node that knows its queue is in it");
    const auto next = static_cast<std::size_t>(index + 1);
    return next < mList->mNodes.size() ? mList->mNodes[next] : nullptr;
}

// Nodes are shared, so one may outlive the queue; without this reset its Previous or Next would
// follow a dangling pointer.
SwitcherQueue::~SwitcherQueue() {
    for (const auto& node : mNodes) {
        node->mList = nullptr;
    }
}

std::shared_ptr<SwitcherNode> SwitcherQueue::AddLast(std::shared_ptr<ISwitcher> switcher) {
    assert(switcher != nullptr && "a queue entry holds a switcher");
    auto node = std::make_shared<SwitcherNode>(SwitcherNode::Key{}, std::move(switcher), *this);
    mNodes.push_back(node);
    return node;
}

void SwitcherQueue::Remove(const std::shared_ptr<SwitcherNode>& node) {
    if (node == nullptr || node->mList != this) {
        return;
    }
    const std::ptrdiff_t index = IndexOf(*node);
    assert(index >= 0);
    // Must precede the erase: node may refer to the vector's own element, which after erasing
    // index 1 of 3 would hold the following entry.
    node->mList = nullptr;
    mNodes.erase(mNodes.begin() + index);
}

std::shared_ptr<SwitcherNode> SwitcherQueue::First() const {
    return mNodes.empty() ? nullptr : mNodes.front();
}

std::shared_ptr<SwitcherNode> SwitcherQueue::Last() const {
    return mNodes.empty() ? nullptr : mNodes.back();
}

// Matches by address, not by switcher; -1 if absent.
std::ptrdiff_t SwitcherQueue::IndexOf(const SwitcherNode& node) const {
    const auto found = std::find_if(mNodes.begin(), mNodes.end(),
                                    [&node](const auto& entry) { return entry.get() == &node; });
    return found != mNodes.end() ? found - mNodes.begin() : -1;
}

}  // namespace Frame::Routing
