#pragma once

#include <cstddef>

#include "engine/tasks/Work.h"

namespace Engine::Tasks {

// The main thread's queue of work. Any thread may post; the frame loop drains it once per frame
// on the main thread. Work posted while a drain runs waits for the next drain, so a
// continuation that posts another one never keeps a frame from ending.
class Dispatcher {
public:
    static void Post(Work work);
    // Runs the work that was queued when the drain began, in posting order; returns how much
    // ran. An exception thrown by a piece of work is logged and the drain goes on.
    static std::size_t Drain();
    static std::size_t PendingCount();
    // Drops queued work without running it (a run ends or a test is torn down); coroutine
    // frames waiting in it are destroyed.
    static void Clear();
};

}  // namespace Engine::Tasks
