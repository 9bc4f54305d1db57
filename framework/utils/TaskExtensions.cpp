/*
 * Steps fades once per frame on a runner made on demand, and logs the errors of unawaited tasks.
 */
#include "framework/utils/TaskExtensions.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Platform::Utils {

Frame::Tasks::CoroutineManager* TaskExtensions::mManager = nullptr;

Frame::Tasks::CoroutineManager& TaskExtensions::Manager() {
    return Frame::Tasks::CoroutineManager::Acquire(mManager);
}

Engine::Tasks::Future<> TaskExtensions::FadeValue(std::function<void(float)> onValueSet, float from,
                                                  float to, float time) {
    float elapsed = 0.0f;
    co_await Manager().NextFrame();
    for (;;) {
        // Tested before the division, so a time of zero or less gives only the end value.
        if (elapsed >= time) {
            onValueSet(to);
            co_return;
        }
        onValueSet(from + (to - from) * std::min(1.0f, elapsed / time));
        // Added after the call, so 0 to 1 over 1 s at 0.25 s frames gives 0, 0.25, 0.5, 0.75, 1.
        elapsed += Engine::Time::DeltaTime();
        co_await Manager().NextFrame();
    }
}

void TaskExtensions::LogError(std::exception_ptr error) {
    try {
        // Rethrowing recovers the error's type for the handlers below; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Engine::Log::Error(std::string("[TaskExtensions.AwaitAsync] ") + exception.what());
    } catch (...) {
        Engine::Log::Error("[TaskExtensions.AwaitAsync] unknown error");
    }
}

}  // namespace Platform::Utils
