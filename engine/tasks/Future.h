#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tasks/Dispatcher.h"
#include "engine/tasks/SuspendedFrame.h"
#include "engine/tasks/Work.h"

// One-shot futures. A Promise completes its Future once, with a value or an error, from any
// thread. Whoever waits — a Then continuation or a coroutine that co_awaits — continues on the
// main thread, at the dispatcher's next drain; never inside the call that completed the future,
// and also not at once when the future was already complete.
//
// A function that returns a Future and contains co_await or co_return is a coroutine: it runs at
// once up to its first wait, and its Future completes with what it co_returns or with the
// exception that escapes it. docs/ASYNC.md shows the usual shapes.

namespace Engine::Tasks {

// The error of a future whose every promise was dropped before completing it.
class BrokenPromise : public std::runtime_error {
public:
    BrokenPromise()
        : std::runtime_error("the promise was dropped before it completed its future") {}
};

template <class T = void>
class Future;
template <class T = void>
class Promise;

namespace Detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
class State {
public:
    bool Complete(std::optional<Stored<T>>&& value, std::exception_ptr error) {
        std::vector<Work> continuations;
        {
            std::lock_guard lock(mMutex);
            if (mCompleted) {
                return false;
            }
            if (error) {
                mError = std::move(error);
            } else {
                mValue = std::move(value);
            }
            mCompleted = true;
            continuations.swap(mContinuations);
        }
        for (auto& continuation : continuations) {
            Dispatcher::Post(std::move(continuation));
        }
        return true;
    }

    void OnCompleted(Work continuation) {
        {
            std::lock_guard lock(mMutex);
            if (!mCompleted) {
                mContinuations.push_back(std::move(continuation));
                return;
            }
        }
        Dispatcher::Post(std::move(continuation));
    }

    bool IsCompleted() const {
        std::lock_guard lock(mMutex);
        return mCompleted;
    }

    std::exception_ptr Error() const {
        std::lock_guard lock(mMutex);
        return mError;
    }

    // The value never changes once complete, so it is read without the lock after the locked
    // check.
    const Stored<T>& Value() const {
        if (const auto error = CheckedError()) {
            std::rethrow_exception(error);
        }
        return *mValue;
    }

private:
    std::exception_ptr CheckedError() const {
        std::lock_guard lock(mMutex);
        if (!mCompleted) {
            throw std::logic_error("the result of a future that has not completed");
        }
        return mError;
    }

    mutable std::mutex mMutex;
    bool mCompleted = false;
    std::optional<Stored<T>> mValue;
    std::exception_ptr mError;
    std::vector<Work> mContinuations;
};

// The writing side. When the last promise for a state goes without completing it, the waiters
// hear BrokenPromise instead of waiting for ever.
template <class T>
struct Writer {
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { state->Complete(std::nullopt, std::make_exception_ptr(BrokenPromise())); }

    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
};

template <class T>
struct ReturnBase;

}  // namespace Detail

template <class T>
class Promise {
public:
    Promise() : mWriter(std::make_shared<Detail::Writer<T>>()) {}

    Future<T> GetFuture() const { return Future<T>(mWriter->state); }

    // Each returns false, and changes nothing, when the future was already complete.
    bool SetValue(Detail::Stored<T> value) requires(!std::is_void_v<T>) {
        return mWriter->state->Complete(std::optional<Detail::Stored<T>>(std::move(value)),
                                        nullptr);
    }
    bool SetValue() requires std::is_void_v<T> {
        return mWriter->state->Complete(std::optional<std::monostate>(std::monostate{}), nullptr);
    }
    bool SetError(std::exception_ptr error) {
        assert(error && "an error needs an exception");
        return mWriter->state->Complete(std::nullopt, std::move(error));
    }
    template <class E>
    bool SetException(E error) {
        return SetError(std::make_exception_ptr(std::move(error)));
    }

    bool IsCompleted() const { return mWriter->state->IsCompleted(); }

private:
    std::shared_ptr<Detail::Writer<T>> mWriter;
};

template <class T>
class Future {
public:
    using ValueType = T;
    using ResultType = std::conditional_t<std::is_void_v<T>, void, const Detail::Stored<T>&>;
    struct promise_type;

    // An invalid future: it belongs to no promise. Only assignment and IsValid are allowed.
    Future() = default;

    static Future FromValue(Detail::Stored<T> value) requires(!std::is_void_v<T>) {
        Promise<T> promise;
        promise.SetValue(std::move(value));
        return promise.GetFuture();
    }
    static Future Completed() requires std::is_void_v<T> {
        Promise<T> promise;
        promise.SetValue();
        return promise.GetFuture();
    }
    static Future FromError(std::exception_ptr error) {
        Promise<T> promise;
        promise.SetError(std::move(error));
        return promise.GetFuture();
    }

    bool IsValid() const { return mState != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsFaulted() const { return State().Error() != nullptr; }
    std::exception_ptr Error() const { return State().Error(); }

    // The value of a completed future; rethrows its error if it failed. Asking before completion
    // is a programming error (std::logic_error).
    ResultType Result() const {
        if constexpr (std::is_void_v<T>) {
            static_cast<void>(State().Value());
        } else {
            return State().Value();
        }
    }

    // continuation(const Future<T>&) runs on the main thread at the first drain after
    // completion.
    template <class F>
    void Then(F continuation) const {
        State().OnCompleted([future = *this, continuation = std::move(continuation)]() mutable {
            continuation(future);
        });
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<Detail::State<T>> state;

            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) {
                state->OnCompleted(SuspendedFrame(handle));
            }
            T await_resume() const {
                if constexpr (std::is_void_v<T>) {
                    static_cast<void>(state->Value());
                } else {
                    return state->Value();
                }
            }
        };
        assert(mState && "co_await on an invalid future");
        return Awaiter{mState};
    }

private:
    friend class Promise<T>;

    explicit Future(std::shared_ptr<Detail::State<T>> state) : mState(std::move(state)) {}

    Detail::State<T>& State() const {
        assert(mState && "an invalid future");
        return *mState;
    }

    std::shared_ptr<Detail::State<T>> mState;
};

namespace Detail {

template <class T>
struct ReturnBase {
    void return_value(Stored<T> value) { promise.SetValue(std::move(value)); }
    Promise<T> promise;
};

template <>
struct ReturnBase<void> {
    void return_void() { promise.SetValue(); }
    Promise<void> promise;
};

}  // namespace Detail

// The coroutine side: the frame starts at once and frees itself when it finishes. A frame that
// is destroyed while suspended (its runner or the dispatcher dropped it) drops its promise, so
// its waiters hear BrokenPromise.
template <class T>
struct Future<T>::promise_type : Detail::ReturnBase<T> {
    Future get_return_object() { return this->promise.GetFuture(); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->promise.SetError(std::current_exception()); }
};

}  // namespace Engine::Tasks
