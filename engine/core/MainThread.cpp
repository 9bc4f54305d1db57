#include "engine/core/MainThread.h"

#include <thread>

namespace Engine {
namespace {

// Recorded while the program starts, before any thread of ours can run.
const std::thread::id StartingThread = std::this_thread::get_id();

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == StartingThread;
}

}  // namespace Engine
