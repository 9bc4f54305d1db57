#pragma once

#include <concepts>
#include <memory>

#include "sequencer/Act.h"
#include "windows/routing/AbstractSwitcher.h"

namespace Frame::Routing {

// Wraps a switcher S and, once S has shown its window, forgets every entry below it: a display
// with single switchers holds one window at a time, and closing it shows nothing in its place.
// The inner switcher holds the queue entry; its showing closes through this one.
template <class S>
requires std::derived_from<S, ISwitcher> && std::default_initializable<S>
class SingleSwitcher : public AbstractSwitcher {
public:
    using AbstractSwitcher::Initialize;
    using AbstractSwitcher::OnClose;

    void Initialize(Engine::Camera* camera, SwitcherQueue& queue, std::shared_ptr<IQueuing> queuing,
                    Window& window, std::any data, int sortOrderOffset,
                    int sortOrderDelta) override {
        mSwitcher = std::make_shared<S>();
        mSwitcher->Initialize(camera, queue, std::move(queuing), window, std::move(data),
                              sortOrderOffset, sortOrderDelta);
        Initialize(*mSwitcher);
    }

    std::shared_ptr<IAct> OnShow() override {
        auto sequence = Act::Sequence();
        Act::Insert(sequence, mSwitcher->OnShow());
        auto self = shared_from_this();
        Act::Action(sequence, [this, self] { RemovePreviousAll(); });
        return sequence;
    }

    std::shared_ptr<IAct> OnClose() override {
        auto sequence = Act::Sequence();
        Act::Insert(sequence, mSwitcher->OnClose());
        auto self = shared_from_this();
        Act::Action(sequence, [this, self] { RemoveCurrent(); });
        return sequence;
    }

    void OnDispose() override {
        if (mSwitcher != nullptr) {
            mSwitcher->OnDispose();
        }
    }

    const std::shared_ptr<S>& Inner() const { return mSwitcher; }

private:
    std::shared_ptr<S> mSwitcher;
};

}  // namespace Frame::Routing
