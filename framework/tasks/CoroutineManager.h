#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tasks/SuspendedFrame.h"

namespace Frame::Tasks {

// The hidden runner of per-frame routines: a behaviour on a persistent object named
// "CoroutineManager". A routine is a coroutine (returning an Engine::Tasks::Future) that waits
// on the runner:
//
//     co_await runner.NextFrame();   // resumed by the runner's Update in a later frame
//     co_await runner.EndOfFrame();  // resumed after every behaviour's Update this frame
//
// While it waits, the runner owns the routine's frame; a runner that is destroyed destroys the
// frames it holds, so their futures break instead of waiting for ever. Main thread only.
class CoroutineManager final : public Engine::Behaviour {
    struct Queues;

public:
    // The runner kept in slot, made (persistent, hidden) when the slot is empty. The slot is
    // cleared when the scene destroys the runner.
    static CoroutineManager& Acquire(CoroutineManager*& slot);

    CoroutineManager() = default;
    CoroutineManager(const CoroutineManager&) = delete;
    ~CoroutineManager() override;

    struct NextFrameAwaiter {
        CoroutineManager* manager;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { manager->WaitNextFrame(handle); }
        void await_resume() const noexcept {}
    };
    struct EndOfFrameAwaiter {
        CoroutineManager* manager;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { manager->WaitEndOfFrame(handle); }
        void await_resume() const noexcept {}
    };

    NextFrameAwaiter NextFrame() { return {this}; }
    EndOfFrameAwaiter EndOfFrame() { return {this}; }

    // Routines waiting on this runner.
    std::size_t WaitingCount() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void WaitNextFrame(std::coroutine_handle<> handle);
    void WaitEndOfFrame(std::coroutine_handle<> handle);
    void Release();

    std::shared_ptr<Queues> mQueues = std::make_shared<Queues>();
    CoroutineManager** mSlot = nullptr;
};

struct CoroutineManager::Queues {
    struct Waiter {
        // The frame in which the routine began to wait; it resumes in a later one.
        std::int64_t frame;
        Engine::Tasks::SuspendedFrame routine;
    };
    std::vector<Waiter> nextFrame;
    std::vector<Engine::Tasks::SuspendedFrame> endOfFrame;
    bool flushPosted = false;
};

}  // namespace Frame::Tasks
