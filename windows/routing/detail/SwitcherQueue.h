#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Frame::Routing {

class ISwitcher;
class SwitcherQueue;

// One entry of a router's presentation queue. A node knows the queue it is in until it is
// removed; from then on it has no neighbours.
class SwitcherNode {
    struct Key {};

public:
    SwitcherNode(Key, std::shared_ptr<ISwitcher> value, SwitcherQueue& list)
        : mValue(std::move(value)), mList(&list) {}
    SwitcherNode(const SwitcherNode&) = delete;
    SwitcherNode& operator=(const SwitcherNode&) = delete;

    const std::shared_ptr<ISwitcher>& Value() const { return mValue; }
    // The queue holding the node; null once removed.
    SwitcherQueue* List() const { return mList; }
    // The entry below (towards the first) or above; null at the ends or once removed.
    std::shared_ptr<SwitcherNode> Previous() const;
    std::shared_ptr<SwitcherNode> Next() const;

private:
    friend class SwitcherQueue;

    std::shared_ptr<ISwitcher> mValue;
    SwitcherQueue* mList;
};

// A router's queue of switchers, kept as a doubly linked list: the first entry is the bottom of
// the drawing stack, the last the top. The queue owns its nodes and, through them, the
// switchers; a switcher refers back to its node weakly.
class SwitcherQueue {
public:
    SwitcherQueue() = default;
    SwitcherQueue(const SwitcherQueue&) = delete;
    SwitcherQueue& operator=(const SwitcherQueue&) = delete;
    ~SwitcherQueue();

    std::shared_ptr<SwitcherNode> AddLast(std::shared_ptr<ISwitcher> switcher);
    // Nothing happens when the node is not in this queue.
    void Remove(const std::shared_ptr<SwitcherNode>& node);

    std::size_t Count() const { return mNodes.size(); }
    std::shared_ptr<SwitcherNode> First() const;
    std::shared_ptr<SwitcherNode> Last() const;
    // First to last.
    const std::vector<std::shared_ptr<SwitcherNode>>& Nodes() const { return mNodes; }

private:
    friend class SwitcherNode;

    std::ptrdiff_t IndexOf(const SwitcherNode& node) const;

    // A queue holds a handful of windows at most: a vector reads as well as links would.
    std::vector<std::shared_ptr<SwitcherNode>> mNodes;
};

}  // namespace Frame::Routing
