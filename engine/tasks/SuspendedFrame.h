#pragma once

#include <coroutine>
#include <utility>

namespace Engine::Tasks {

// Sole ownership of a suspended coroutine frame: whoever holds it either resumes the frame once
// or, by dropping it, destroys the frame. Coroutines here start at once and free their own
// frame when they finish, so a frame is never left behind by a wait that cannot end.
class SuspendedFrame {
public:
    SuspendedFrame() = default;
    explicit SuspendedFrame(std::coroutine_handle<> handle) : mHandle(handle) {}
    SuspendedFrame(SuspendedFrame&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    SuspendedFrame& operator=(SuspendedFrame&& other) noexcept {
        if (this != &other) {
            Reset();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    SuspendedFrame(const SuspendedFrame&) = delete;
    SuspendedFrame& operator=(const SuspendedFrame&) = delete;
    ~SuspendedFrame() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(mHandle); }

    // Hands the frame back to the coroutine; from here on the coroutine owns itself.
    void Resume() { std::exchange(mHandle, {}).resume(); }
    void operator()() { Resume(); }

private:
    void Reset() {
        if (mHandle) {
            std::exchange(mHandle, {}).destroy();
        }
    }

    std::coroutine_handle<> mHandle;
};

}  // namespace Engine::Tasks
