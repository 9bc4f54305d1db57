#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Work.h"

namespace Engine::Tasks {

// A background worker, as the third-party SDKs we stand in for keep one: work posted to it runs on
// its own thread, never inside the call that posted it. Its clock is the frame loop's: every frame
// the runtime advances all workers by the unscaled frame delta, wakes those that have work due and
// waits until each has run it, so a run with a fixed frame delta sees every notice in the same
// frame each time. Builds without threads (the browser) run the due work on the main thread in that
// step.
class Worker {
public:
    explicit Worker(std::string name);
    // Stops the thread; work that has not run is dropped.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs `work` once at least `delaySeconds` of frame time have passed, and never before the
    // next advance. Work due at the same time runs in posting order. Safe from any thread.
    void Post(Work work, double delaySeconds = 0.0);

    // True while this worker's own work runs (on its thread, or inline in a threadless build).
    bool IsRunningWork() const;
    const std::string& Name() const;

    // The frame loop's step: advances every live worker's clock and returns once each has run
    // what fell due. A worker with nothing due is not woken. Main thread only.
    static void AdvanceAll(double seconds);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace Engine::Tasks
