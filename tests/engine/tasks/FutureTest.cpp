/*
 * Checks futures, promises and coroutines against the dispatcher that resumes them. Completing a
 * promise merely queues the continuations; they run when Drain is called, on the thread that calls
 * it. Tests therefore complete a promise, check that nothing has happened yet, then drain and look
 * at the results. A counter of living coroutine frames shows that each frame is freed, whether it
 * finishes, fails or is abandoned. The queue is shared by the whole process, so the fixture clears
 * it after each test.
 */
#include "engine/tasks/Future.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Dispatcher.h"

namespace {

using Engine::Tasks::BrokenPromise;
using Engine::Tasks::Dispatcher;
using Engine::Tasks::Future;
using Engine::Tasks::Promise;

// Counts the coroutine frames alive: one lives in each frame below.
struct FrameProbe {
    // A probe is a local variable of a coroutine, so it is destroyed together with the frame even
    // if the coroutine never resumes.
    static inline int alive = 0;
    FrameProbe() { ++alive; }
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { --alive; }
};

class FutureTest : public ::testing::Test {
protected:
    FutureTest() { FrameProbe::alive = 0; }
    // Work left over by a failed test could refer to that test's dead locals, so it must not reach
    // the next drain.
    ~FutureTest() override { Dispatcher::Clear(); }
};

// The future is taken by value and lives in the frame, whereas the trace is a reference and must
// outlive the coroutine. If the awaited future failed, co_await throws and "resumed" is not
// recorded.
Future<int> Twice(Future<int> input, std::vector<std::string>& trace) {
    FrameProbe probe;
    trace.push_back("started");
    const int value = co_await input;
    trace.push_back("resumed");
    co_return 2 * value;
}

Future<> Fail(Future<> input) {
    FrameProbe probe;
    co_await input;
    throw std::runtime_error("after the wait");
}

// Turns each outcome into text, so that callers can tell them apart. Handlers are tried from top
// to bottom, so the broken promise comes before the general case.
Future<std::string> Describe(Future<int> input) {
    FrameProbe probe;
    try {
        co_return std::to_string(co_await input);
    } catch (const BrokenPromise&) {
        co_return "broken";
    } catch (const std::exception& error) {
        co_return std::string("error: ") + error.what();
    }
}

TEST_F(FutureTest, ContinuationRunsAtTheNextDrainNeverInsideTheCompletingCall) {
    Promise<int> promise;
    std::vector<int> seen;
    promise.GetFuture().Then([&](const Future<int>& future) { seen.push_back(future.Result()); });
    EXPECT_TRUE(promise.SetValue(7));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Dispatcher::Drain(), 1u);
    EXPECT_EQ(seen, (std::vector<int>{7}));

    // Already complete: still not at once, but at the next drain.
    promise.GetFuture().Then(
        [&](const Future<int>& future) { seen.push_back(future.Result() + 1); });
    EXPECT_EQ(seen.size(), 1u);
    Dispatcher::Drain();
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

// The inner Then is called on a future that is already complete, in the middle of a drain. It must
// stay queued, one pending after the first drain; otherwise a continuation that keeps registering
// itself would hold a single drain forever.
TEST_F(FutureTest, ContinuationPostedDuringADrainWaitsForTheNextOne) {
    const auto done = Future<int>::FromValue(1);
    int runs = 0;
    done.Then([&](const Future<int>&) {
        ++runs;
        done.Then([&](const Future<int>&) { ++runs; });
    });
    Dispatcher::Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Dispatcher::PendingCount(), 1u);
    Dispatcher::Drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(FutureTest, CompletesExactlyOnce) {
    Promise<int> promise;
    const auto future = promise.GetFuture();
    EXPECT_FALSE(future.IsCompleted());
    // Asking for the result too early throws instead of waiting.
    EXPECT_THROW(static_cast<void>(future.Result()), std::logic_error);
    EXPECT_TRUE(promise.SetValue(1));
    // The first completion wins. Later attempts, with a value or an error, return false and leave
    // the result at 1.
    EXPECT_FALSE(promise.SetValue(2));
    EXPECT_FALSE(promise.SetException(std::runtime_error("late")));
    EXPECT_TRUE(future.IsCompleted());
    EXPECT_FALSE(future.IsFaulted());
    EXPECT_EQ(future.Result(), 1);
}

// Two coroutines wait on the same promise. One lets the error escape, which fails its own future,
// and the other catches it and completes normally with text.
TEST_F(FutureTest, ErrorIsRethrownByResultAndByCoAwait) {
    Promise<int> promise;
    std::vector<std::string> trace;
    const auto twice = Twice(promise.GetFuture(), trace);
    const auto described = Describe(promise.GetFuture());
    promise.SetException(std::runtime_error("no ad"));
    EXPECT_THROW(static_cast<void>(promise.GetFuture().Result()), std::runtime_error);
    Dispatcher::Drain();
    ASSERT_TRUE(twice.IsFaulted());
    EXPECT_THROW(static_cast<void>(twice.Result()), std::runtime_error);
    // "resumed" is absent because the exception left the coroutine at its co_await.
    EXPECT_EQ(trace, (std::vector<std::string>{"started"}));
    EXPECT_EQ(described.Result(), "error: no ad");
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(FutureTest, CoroutineRunsAtOnceUpToItsFirstWaitAndCompletesWithItsResult) {
    Promise<int> promise;
    std::vector<std::string> trace;
    const auto result = Twice(promise.GetFuture(), trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"started"}));
    EXPECT_EQ(FrameProbe::alive, 1);
    promise.SetValue(21);
    EXPECT_EQ(trace.size(), 1u);
    Dispatcher::Drain();
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed"}));
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(FutureTest, CoroutineWhoseFutureIsDroppedStillRunsToItsEndAndFreesItself) {
    Promise<int> promise;
    std::vector<std::string> trace;
    // Nothing holds the coroutine's future from here on. The frame stays alive because it is
    // waiting on the promise, not because somebody wants its result.
    static_cast<void>(Twice(promise.GetFuture(), trace));
    EXPECT_EQ(FrameProbe::alive, 1);
    promise.SetValue(1);
    Dispatcher::Drain();
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed"}));
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(FutureTest, AwaitingACompletedFutureStillResumesAtTheNextDrain) {
    std::vector<std::string> trace;
    const auto result = Twice(Future<int>::FromValue(4), trace);
    // The input was complete from the start, yet the coroutine still suspends, so callers see the
    // same order of events in both cases.
    EXPECT_FALSE(result.IsCompleted());
    Dispatcher::Drain();
    EXPECT_EQ(result.Result(), 8);
}

TEST_F(FutureTest, EscapingExceptionFailsTheCoroutinesFuture) {
    Promise<> promise;
    const auto failed = Fail(promise.GetFuture());
    promise.SetValue();
    Dispatcher::Drain();
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(FrameProbe::alive, 0);
}

// Leaving the block destroys the promise without a value. That faults its future immediately,
// while the waiting coroutine learns of it at the next drain, catches the error and finishes.
TEST_F(FutureTest, DroppedPromiseBreaksTheFutureAndFreesTheWaitingFrame) {
    Future<std::string> described;
    Future<int> orphan;
    {
        Promise<int> promise;
        orphan = promise.GetFuture();
        described = Describe(orphan);
        EXPECT_EQ(FrameProbe::alive, 1);
    }
    ASSERT_TRUE(orphan.IsFaulted());
    EXPECT_THROW(static_cast<void>(orphan.Result()), BrokenPromise);
    Dispatcher::Drain();
    EXPECT_EQ(described.Result(), "broken");
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST_F(FutureTest, ClearingTheDispatcherDestroysFramesWaitingInItAndBreaksTheirFutures) {
    Promise<int> promise;
    std::vector<std::string> trace;
    const auto twice = Twice(promise.GetFuture(), trace);
    const auto outer = Describe(twice);
    // Queues the resumption of the inner coroutine; the outer one is still waiting for the inner
    // one's future.
    promise.SetValue(1);
    EXPECT_EQ(FrameProbe::alive, 2);
    // Destroying the queued inner frame breaks its future, which in turn wakes the outer
    // coroutine. That second round must be cleared too, hence no living frames and nothing pending
    // afterwards.
    Dispatcher::Clear();
    EXPECT_EQ(FrameProbe::alive, 0);
    EXPECT_THROW(static_cast<void>(twice.Result()), BrokenPromise);
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_EQ(Dispatcher::PendingCount(), 0u);
}

TEST_F(FutureTest, ThrowingContinuationIsLoggedAndTheDrainGoesOn) {
    Engine::LogCapture log;
    const auto done = Future<>::Completed();
    int later = 0;
    done.Then([](const Future<>&) { throw std::runtime_error("handler failed"); });
    done.Then([&](const Future<>&) { ++later; });
    // The continuation that throws counts as run, so the drain reports 2.
    EXPECT_EQ(Dispatcher::Drain(), 2u);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(log.CountContaining("handler failed"), 1u);
}

// ---- across threads -----------------------------------------------------------------------

class FutureThreadsTest : public FutureTest {};

// Awaits the parts in index order, whatever order they complete in, and clears the flag if any
// resumption happens off the main thread. The flag is a reference and must outlive the coroutine.
Future<int> Sum(std::vector<Future<int>> parts, std::thread::id mainThread, bool& onMain) {
    int sum = 0;
    onMain = true;
    for (auto& part : parts) {
        sum += co_await part;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    }
    co_return sum;
}

TEST_F(FutureThreadsTest, CompletionOnWorkersContinuesOnTheMainThread) {
    constexpr int Count = 64;
    std::vector<Promise<int>> promises(Count);
    std::vector<Future<int>> futures;
    for (auto& promise : promises) {
        futures.push_back(promise.GetFuture());
    }
    const auto mainThread = std::this_thread::get_id();
    bool resumedOnMain = false;
    const auto sum = Sum(futures, mainThread, resumedOnMain);
    std::atomic<int> continuations{0};
    std::atomic<bool> offMain{false};

    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            // Worker w takes w, w + 4, w + 8 and so on, 16 promises each, so no two threads
            // complete the same one. The index w is captured by value because the loop goes on
            // changing it.
            for (int i = w; i < Count; i += 4) {
                promises[static_cast<std::size_t>(i)].SetValue(i);
            }
        });
    }
    // Continuations registered while the workers complete: each must run once, on this thread.
    for (auto& future : futures) {
        future.Then([&](const Future<int>&) {
            offMain = offMain || std::this_thread::get_id() != mainThread;
            ++continuations;
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // Each co_await needs a drain of its own, even on a completed future, so one call is not
    // enough to carry the sum through all 64 parts.
    while (!sum.IsCompleted()) {
        Dispatcher::Drain();
    }
    Dispatcher::Drain();
    // The values 0 to 63 add up to 64 × 63 / 2 = 2016.
    EXPECT_EQ(sum.Result(), Count * (Count - 1) / 2);
    EXPECT_TRUE(resumedOnMain);
    EXPECT_EQ(continuations.load(), Count);
    EXPECT_FALSE(offMain.load());
}

TEST_F(FutureThreadsTest, PostsFromManyThreadsAllRunOnceInEachThreadsOrder) {
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    // Sized before the threads start. The posting threads never touch the inner vectors; the
    // callbacks do, and those run in drains on this thread, so no lock is needed.
    std::vector<std::vector<int>> seen(Threads);
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t) {
        posters.emplace_back([&seen, t] {
            for (int i = 0; i < PerThread; ++i) {
                Dispatcher::Post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
            }
        });
    }
    // Drains race the posts, as the frame loop does with SDK threads.
    for (int i = 0; i < 50; ++i) {
        Dispatcher::Drain();
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // All posts are queued once the threads are joined, and the callbacks post nothing further, so
    // a single drain takes the rest.
    Dispatcher::Drain();
    for (const auto& sequence : seen) {
        ASSERT_EQ(sequence.size(), static_cast<std::size_t>(PerThread));
        for (int i = 0; i < PerThread; ++i) {
            // Equal length and matching positions together rule out lost, repeated and reordered
            // posts.
            EXPECT_EQ(sequence[static_cast<std::size_t>(i)], i);
        }
    }
}

}  // namespace
