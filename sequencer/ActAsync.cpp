#include "engine/tasks/Future.h"
#include "sequencer/Act.h"

namespace Frame {

Engine::Tasks::Future<bool> Act::Async(const std::shared_ptr<IActSet>& set) {
    Engine::Tasks::Promise<bool> promise;
    // A set stopped before its end drops the action, and with it the promise: the waiter then
    // hears BrokenPromise instead of waiting for ever.
    Action(set, [promise]() mutable { promise.SetValue(true); });
    Run(set);
    return promise.GetFuture();
}

}  // namespace Frame
