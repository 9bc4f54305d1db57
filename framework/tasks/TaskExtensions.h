#pragma once

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/tasks/Future.h"
#include "framework/tasks/CoroutineManager.h"

namespace Frame::Tasks {

// Frame helpers that wait across frames on their own hidden runner.
class TaskExtensions {
public:
    TaskExtensions() = delete;

    // Loads the resource at name (relative to the asset root) as a T on a worker thread. The
    // future completes with it, or with null when nothing at that path is a T. If the load has
    // not finished at once, it waits one frame and then finishes it.
    template <class T>
    static Engine::Tasks::Future<std::shared_ptr<T>> LoadResource(std::string name);

private:
    static CoroutineManager& Manager();
    static CoroutineManager* mManager;
};

template <class T>
Engine::Tasks::Future<std::shared_ptr<T>> TaskExtensions::LoadResource(std::string name) {
    const Engine::ResourceRequest request = Engine::Resources::LoadAsync(name);
    if (!request.IsDone()) {
        co_await Manager().NextFrame();
    }
    co_return std::dynamic_pointer_cast<T>(request.Asset());
}

}  // namespace Frame::Tasks
