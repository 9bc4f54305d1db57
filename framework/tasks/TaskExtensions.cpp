/*
 * Makes the resource loads' runner on first use, and again once destroyed.
 */
#include "framework/tasks/TaskExtensions.h"

namespace Frame::Tasks {

CoroutineManager* TaskExtensions::mManager = nullptr;

CoroutineManager& TaskExtensions::Manager() {
    return CoroutineManager::Acquire(mManager);
}

}  // namespace Frame::Tasks
