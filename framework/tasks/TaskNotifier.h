#pragma once

#include <mutex>
#include <vector>

#include "engine/tasks/Future.h"

namespace Frame::Tasks {

// Hands out futures and completes every one handed out since the last Notify with the same
// value. Nothing is remembered: a Notify with nobody waiting is lost, and a future asked for
// after a Notify waits for the next one. GetTask and Notify may race from different threads
// (an SDK's callback thread); a future is then completed by that Notify or by the next, never
// lost. Waiters continue on the main thread.
template <class T>
class TaskNotifier {
public:
    Engine::Tasks::Future<T> GetTask() {
        std::lock_guard lock(mMonitor);
        return mTasks.emplace_back().GetFuture();
    }

    void Notify(const T& entity) {
        std::lock_guard lock(mMonitor);
        for (auto& task : mTasks) {
            // Already complete (someone else holds the promise too) is left as it is.
            task.SetValue(entity);
        }
        mTasks.clear();
    }

private:
    std::mutex mMonitor;
    std::vector<Engine::Tasks::Promise<T>> mTasks;
};

}  // namespace Frame::Tasks
