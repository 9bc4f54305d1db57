// The plain steps: actions, flows over acts, lazily built acts, transactions, updates, delays.

#include <cassert>

#include "sequencer/Act.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

// An empty action is accepted: the handler skips the call and is done in its first update.
std::shared_ptr<IActSet> Act::Action(const std::shared_ptr<IActSet>& set, ActionCallback action) {
    return Insert(set, std::make_shared<ActionHandler>(std::move(action)));
}

std::shared_ptr<IActFlowSet> Act::Action(const std::shared_ptr<IActFlowSet>& set, float offset,
                                         ActionCallback action) {
    assert(set != nullptr && "Action needs a flow set");
    auto step = [action = std::move(action)] {
        if (action) {
            action();
        }
        // Done after one call, so the action runs once, in the first update in which the set's
        // clock has reached offset.
        return true;
    };
    set->Add(std::make_shared<ActFlowStep<decltype(step)>>(std::move(step), offset));
    return set;
}

// The step passes its own updates on to act, so act advances only from offset onwards, and the
// flow is done when act is.
std::shared_ptr<IActFlowSet> Act::ToFlow(const std::shared_ptr<IActFlowSet>& set, float offset,
                                         std::shared_ptr<IAct> act) {
    assert(set != nullptr && act != nullptr && "ToFlow needs a flow set and an act");
    auto step = [act = std::move(act)] {
        act->OnUpdate();
        return act->IsDone();
    };
    set->Add(std::make_shared<ActFlowStep<decltype(step)>>(std::move(step), offset));
    return set;
}

// Starts act in a sequence of its own without waiting for it: this step is done in the update that
// calls Run, however long act lasts.
std::shared_ptr<IActSet> Act::Invoke(const std::shared_ptr<IActSet>& set,
                                     std::shared_ptr<IAct> act) {
    assert(act != nullptr && "Invoke needs an act");
    return Action(set, [act = std::move(act)] { Run(Insert(Sequence(), act)); });
}

std::shared_ptr<IActSet> Act::Factory(const std::shared_ptr<IActSet>& set,
                                      FactoryCallback onCreate) {
    assert(onCreate && "Factory needs a callback");
    struct Lazy {
        FactoryCallback onCreate;
        std::shared_ptr<IAct> act;

        bool operator()() {
            // A non-null onCreate means that nothing is built yet. It is cleared before the call,
            // so the factory runs once, in the step's first update rather than when the set is put
            // together.
            if (onCreate) {
                FactoryCallback create = std::move(onCreate);
                onCreate = nullptr;
                act = create();
            }
            // A factory that returns null ends the step in the same update.
            if (act == nullptr) {
                return true;
            }
            act->OnUpdate();
            return act->IsDone();
        }
    };
    return Insert(set, std::make_shared<ActStep<Lazy>>(Lazy{std::move(onCreate), nullptr}));
}

// The step is done once Done() is called on the handler, which may happen outside an update.
std::shared_ptr<IActSet> Act::Transaction(const std::shared_ptr<IActSet>& set,
                                          TransactionCallback onRun) {
    return Insert(set, std::make_shared<TransactionHandler>(std::move(onRun)));
}

std::shared_ptr<IActSet> Act::Update(const std::shared_ptr<IActSet>& set, UpdateCallback onUpdate) {
    assert(onUpdate && "a step needs its update callback");
    return Insert(set, std::make_shared<ActStep<UpdateCallback>>(std::move(onUpdate)));
}

// With time 0.05 and frames of 0.02 the rest goes 0.03, 0.01, -0.01, so the third update ends it.
std::shared_ptr<IActSet> Act::Delay(const std::shared_ptr<IActSet>& set, float time) {
    return Insert(set, std::make_shared<ActDelay>(time));
}

// Not done when created: it takes one update to finish, so in a sequence it still costs a frame.
std::shared_ptr<IAct> Act::CreateEmpty() {
    auto done = [] { return true; };
    return std::make_shared<ActStep<decltype(done)>>(done);
}

}  // namespace Frame
