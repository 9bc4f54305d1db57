#pragma once

#include <utility>

#include "engine/tasks/Work.h"
#include "engine/tasks/Worker.h"

namespace Sdk::Analytics {

// Runs the work on the SDK's worker after the delay. A step without delay that the worker's own
// work asks for runs at once, as an SDK goes on with its next step on its own thread; so a
// start-up with no delays configured finishes within the frame it began in.
inline void Schedule(Engine::Tasks::Worker& worker, Engine::Tasks::Work work, double delaySeconds) {
    if (delaySeconds <= 0.0 && worker.IsRunningWork()) {
        work();
        return;
    }
    worker.Post(std::move(work), delaySeconds);
}

}  // namespace Sdk::Analytics
