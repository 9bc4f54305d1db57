#pragma once

#include <memory>

#include "windows/routing/detail/SwitcherQueue.h"

namespace Frame::Routing {

class ISwitcher;

// Where a new switcher goes in a presentation queue.
class IQueuing {
public:
    virtual ~IQueuing() = default;
    // The node now holding the switcher.
    virtual std::shared_ptr<SwitcherNode> Push(SwitcherQueue& queue,
                                               std::shared_ptr<ISwitcher> switcher) = 0;
};

class AbstractQueuing : public IQueuing {
protected:
    AbstractQueuing() = default;
};

// On top of the stack.
class LastQueuing final : public AbstractQueuing {
public:
    std::shared_ptr<SwitcherNode> Push(SwitcherQueue& queue,
                                       std::shared_ptr<ISwitcher> switcher) override {
        return queue.AddLast(std::move(switcher));
    }
};

}  // namespace Frame::Routing
