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
    // future completes with it, or with null when nothing at that path is a T. The load runs as
    // a routine on the hidden runner, whether or not it finishes at once: if it has not, the
    // routine waits one frame and then finishes it; after completing the future it yields one
    // frame more before it ends.
    template <class T>
    static Engine::Tasks::Future<std::shared_ptr<T>> LoadResource(std::string name);

private:
    template <class T>
    static Engine::Tasks::Future<> Load(CoroutineManager& runner, std::string name,
                                        Engine::Tasks::Promise<std::shared_ptr<T>> loaded);

    static CoroutineManager& Manager();
    static CoroutineManager* mManager;
};

template <class T>
Engine::Tasks::Future<std::shared_ptr<T>> TaskExtensions::LoadResource(std::string name) {
    Engine::Tasks::Promise<std::shared_ptr<T>> loaded;
    auto future = loaded.GetFuture();
    // The routine's own future says only that it ended; the runner keeps it while it waits.
    Load<T>(Manager(), std::move(name), std::move(loaded));
    return future;
}

// The runner resumes the routine only while it lives, so the reference stays good.
template <class T>
Engine::Tasks::Future<> TaskExtensions::Load(CoroutineManager& runner, std::string name,
                                             Engine::Tasks::Promise<std::shared_ptr<T>> loaded) {
    const Engine::ResourceRequest request = Engine::Resources::LoadAsync(name);
    if (!request.IsDone()) {
        co_await runner.NextFrame();
    }
    loaded.SetValue(std::dynamic_pointer_cast<T>(request.Asset()));
    co_await runner.NextFrame();
}

}  // namespace Frame::Tasks
