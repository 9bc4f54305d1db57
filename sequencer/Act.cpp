/*
 * Makes the untyped sets and starts acts on one shared ActManager, which Run creates when there is
 * none. Run wraps each act in a disposable that the manager and the caller both hold.
 */
#include "sequencer/Act.h"

#include <cassert>

#include "engine/core/MainThread.h"
#include "engine/scene/GameObject.h"
#include "sequencer/ActManager.h"
#include "sequencer/acts/Acts.h"

namespace Frame {

ActManager* Act::mInstance = nullptr;
std::uint64_t Act::mDisposals = 0;

// ---- sets --------------------------------------------------------------------------------

std::shared_ptr<IActSet> Act::Sequence() {
    return std::make_shared<ActSequence>();
}

std::shared_ptr<IActFlowSet> Act::Flow() {
    return std::make_shared<ActFlowSet>(0.0f);
}

std::shared_ptr<IActSet> Act::Insert(const std::shared_ptr<IActSet>& set,
                                     std::shared_ptr<IAct> act) {
    assert(set != nullptr && "Insert needs a set");
    set->Add(std::move(act));
    return set;
}

std::shared_ptr<IActSet> Act::Single(std::shared_ptr<IActSet> set) {
    return std::make_shared<SingleHandler>(std::move(set));
}

// One step is enough however long the chain is: an adapter's constructor passes its own set
// through here, so its Root() is already the innermost set and not another adapter.
std::shared_ptr<IActSet> Act::RootOf(const std::shared_ptr<IActSet>& set) {
    assert(set != nullptr);
    if (const auto* adapter = dynamic_cast<const IActSequenceAdapter*>(set.get())) {
        return adapter->Root();
    }
    return set;
}

// ---- running -----------------------------------------------------------------------------

std::shared_ptr<IActDisposable> Act::Run(std::shared_ptr<IAct> act) {
    Engine::MainThread::Expect();
    assert(act != nullptr && "Run needs an act");
    // Where asserts are compiled out, a null act is replaced by an empty one, so the caller still
    // gets a handle.
    if (act == nullptr) {
        act = CreateEmpty();
    }
    if (mInstance == nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("ActManager");
        // Keeps the manager, and with it the running acts, across scene loads.
        Engine::GameObject::DontDestroyOnLoad(*object);
        mInstance = object->AddComponent<ActManager>();
    }
    auto disposable = std::make_shared<ActDisposable>(std::move(act));
    mInstance->Add(disposable);
    return disposable;
}

}  // namespace Frame
