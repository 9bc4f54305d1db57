#include "engine/tasks/Dispatcher.h"

#include <cassert>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Tasks {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<Work> pending;
    bool draining = false;
};

Queue& GetQueue() {
    // Never destroyed: work dropped during static destruction may still post.
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

void Dispatcher::Post(Work work) {
    assert(work && "empty work");
    auto& queue = GetQueue();
    std::lock_guard lock(queue.mutex);
    queue.pending.push_back(std::move(work));
}

std::size_t Dispatcher::Drain() {
    auto& queue = GetQueue();
    std::vector<Work> batch;
    {
        std::lock_guard lock(queue.mutex);
        assert(!queue.draining &&
               "the dispatcher is drained once per frame, not from its own work");
        queue.draining = true;
        batch.swap(queue.pending);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("[Dispatcher.Drain] ") + error.what());
        } catch (...) {
            Log::Error("[Dispatcher.Drain] unknown exception");
        }
    }
    const std::size_t ran = batch.size();
    // Destroyed outside the lock: a dropped frame may complete a future, which posts.
    batch.clear();
    std::lock_guard lock(queue.mutex);
    queue.draining = false;
    return ran;
}

std::size_t Dispatcher::PendingCount() {
    auto& queue = GetQueue();
    std::lock_guard lock(queue.mutex);
    return queue.pending.size();
}

void Dispatcher::Clear() {
    auto& queue = GetQueue();
    // Destroying a frame may post again (its future breaks), so repeat until nothing is left.
    for (;;) {
        std::vector<Work> dropped;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.pending.empty()) {
                return;
            }
            dropped.swap(queue.pending);
        }
    }
}

}  // namespace Engine::Tasks
