#pragma once

#include <exception>
#include <functional>

#include "engine/tasks/Future.h"
#include "framework/tasks/CoroutineManager.h"

namespace Platform::Utils {

// Platform helpers that wait across frames on their own hidden runner, apart from the frame
// helpers' one.
class TaskExtensions {
public:
    TaskExtensions() = delete;

    // Calls onValueSet once per frame from the next frame on: from, then the values between,
    // and at last exactly to, after time seconds of scaled frame time. The future completes
    // with that last call; a fade never ends in the frame in which it starts.
    static Engine::Tasks::Future<> FadeValue(std::function<void(float)> onValueSet, float from,
                                             float to, float time);

    // Fire and forget: waits until the end of this frame, then as AwaitAsync.
    template <class T>
    static void Await(Engine::Tasks::Future<T> task);
    // Fire and forget: when the task fails, its error goes to the error log.
    template <class T>
    static void AwaitAsync(Engine::Tasks::Future<T> task);

private:
    template <class T>
    static Engine::Tasks::Future<> AwaitAtEndOfFrame(Engine::Tasks::Future<T> task);
    template <class T>
    static Engine::Tasks::Future<> Report(Engine::Tasks::Future<T> task);
    static void LogError(std::exception_ptr error);

    static Frame::Tasks::CoroutineManager& Manager();
    static Frame::Tasks::CoroutineManager* mManager;
};

template <class T>
void TaskExtensions::Await(Engine::Tasks::Future<T> task) {
    static_cast<void>(AwaitAtEndOfFrame(std::move(task)));
}

template <class T>
void TaskExtensions::AwaitAsync(Engine::Tasks::Future<T> task) {
    static_cast<void>(Report(std::move(task)));
}

template <class T>
Engine::Tasks::Future<> TaskExtensions::AwaitAtEndOfFrame(Engine::Tasks::Future<T> task) {
    co_await Manager().EndOfFrame();
    AwaitAsync(std::move(task));
}

template <class T>
Engine::Tasks::Future<> TaskExtensions::Report(Engine::Tasks::Future<T> task) {
    try {
        co_await task;
    } catch (...) {
        LogError(std::current_exception());
    }
}

}  // namespace Platform::Utils
