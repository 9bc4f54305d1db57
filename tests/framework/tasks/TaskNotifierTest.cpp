/*
 * Tests a notifier whose GetTask hands out futures and whose Notify completes the waiting ones
 * with a single value. Notify keeps nothing for later: a future taken afterwards waits for the
 * next call. The threaded test notifies from three threads while the main thread collects futures,
 * then checks that each one completes and that the code awaiting them resumes on the main thread.
 */
#include "framework/tasks/TaskNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/tasks/Future.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Tasks::Future;
using Frame::Tasks::TaskNotifier;

class TaskNotifierTest : public Support::EngineTest {};

TEST_F(TaskNotifierTest, EveryWaitingFutureCompletesWithTheOneValue) {
    TaskNotifier<int> notifier;
    const auto first = notifier.GetTask();
    const auto second = notifier.GetTask();
    EXPECT_FALSE(first.IsCompleted());
    notifier.Notify(3);
    EXPECT_EQ(first.Result(), 3);
    EXPECT_EQ(second.Result(), 3);
}

TEST_F(TaskNotifierTest, NotifyWithNobodyWaitingIsNotKept) {
    TaskNotifier<bool> notifier;
    notifier.Notify(true);
    const auto late = notifier.GetTask();
    Step(3);
    EXPECT_FALSE(late.IsCompleted());
    notifier.Notify(false);
    EXPECT_FALSE(late.Result());
    notifier.Notify(true);  // the value was handed out already; nothing is left to complete
    EXPECT_FALSE(late.Result());
}

// The counter is held by reference across the suspension, so it must outlive the coroutine.
Future<int> AwaitOnMain(Future<int> task, std::thread::id mainThread, std::atomic<int>& offMain) {
    const int value = co_await task;
    if (std::this_thread::get_id() != mainThread) {
        ++offMain;
    }
    co_return value;
}

class TaskNotifierThreadsTest : public TaskNotifierTest {};

TEST_F(TaskNotifierThreadsTest, NotifyRacingGetTaskLosesNoFuture) {
    TaskNotifier<int> notifier;
    std::atomic<bool> stop{false};
    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < 3; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        sdkThreads.emplace_back([&, t] {
            while (!stop.load()) {
                notifier.Notify(t);
            }
        });
    }
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<Future<int>> waiting;
    for (int i = 0; i < 2000; ++i) {
        waiting.push_back(AwaitOnMain(notifier.GetTask(), mainThread, offMain));
        // Runs frames while the other threads are still notifying, not only after they have
        // stopped.
        if (i % 100 == 0) {
            Step();
        }
    }
    // The threads loop until they see this, so joining them first would never return.
    stop = true;
    for (auto& thread : sdkThreads) {
        thread.join();
    }
    // Whatever the racing calls left waiting, the next Notify completes.
    notifier.Notify(-1);
    Step(2);
    for (const auto& future : waiting) {
        ASSERT_TRUE(future.IsCompleted());
        // The threads send 0, 1 or 2 and the final call sends -1, so nothing outside -1 to 2 can
        // be a real result.
        EXPECT_GE(future.Result(), -1);
        EXPECT_LE(future.Result(), 2);
    }
    EXPECT_EQ(offMain.load(), 0);
}

}  // namespace
