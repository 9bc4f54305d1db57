#include "framework/tasks/CoroutineManager.h"

#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Dispatcher.h"

namespace Frame::Tasks {

CoroutineManager& CoroutineManager::Acquire(CoroutineManager*& slot) {
    if (slot == nullptr) {
        auto* object = Engine::GameObject::Create("CoroutineManager");
        Engine::GameObject::DontDestroyOnLoad(*object);
        slot = object->AddComponent<CoroutineManager>();
        slot->mSlot = &slot;
    }
    return *slot;
}

CoroutineManager::~CoroutineManager() {
    Release();
}

void CoroutineManager::OnDestroy() {
    Release();
}

void CoroutineManager::Release() {
    if (mSlot != nullptr && *mSlot == this) {
        *mSlot = nullptr;
    }
    mSlot = nullptr;
    // The waiting frames go with the runner; their futures break, and that is all they do.
    std::exchange(mQueues, std::make_shared<Queues>()).reset();
}

std::size_t CoroutineManager::WaitingCount() const {
    return mQueues->nextFrame.size() + mQueues->endOfFrame.size();
}

void CoroutineManager::WaitNextFrame(std::coroutine_handle<> handle) {
    Engine::MainThread::Expect();
    mQueues->nextFrame.push_back(
        {Engine::Time::FrameCount(), Engine::Tasks::SuspendedFrame(handle)});
}

void CoroutineManager::WaitEndOfFrame(std::coroutine_handle<> handle) {
    Engine::MainThread::Expect();
    auto& queues = *mQueues;
    queues.endOfFrame.emplace_back(handle);
    if (queues.flushPosted) {
        return;
    }
    queues.flushPosted = true;
    // The frame loop drains the dispatcher right after every behaviour's Update, which is the
    // end of the frame's logic. A wait begun during that drain ends at the next one.
    Engine::Tasks::Dispatcher::Post([weak = std::weak_ptr<Queues>(mQueues)] {
        const auto queues = weak.lock();
        if (!queues) {
            return;
        }
        queues->flushPosted = false;
        auto due = std::move(queues->endOfFrame);
        queues->endOfFrame.clear();
        for (auto& routine : due) {
            routine.Resume();
        }
    });
}

void CoroutineManager::Update() {
    Engine::MainThread::Expect();
    // Held for the pass: a routine may destroy the runner while it runs.
    const auto queues = mQueues;
    const std::int64_t now = Engine::Time::FrameCount();
    auto waiting = std::move(queues->nextFrame);
    queues->nextFrame.clear();
    std::vector<Queues::Waiter> later;
    for (auto& waiter : waiting) {
        if (waiter.frame < now) {
            waiter.routine.Resume();
        } else {
            later.push_back(std::move(waiter));
        }
    }
    // Earlier waits stay ahead of the ones the resumed routines just began.
    queues->nextFrame.insert(queues->nextFrame.begin(), std::make_move_iterator(later.begin()),
                             std::make_move_iterator(later.end()));
}

}  // namespace Frame::Tasks
