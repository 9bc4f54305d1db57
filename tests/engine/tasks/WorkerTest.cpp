#include "engine/tasks/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "engine/tasks/Dispatcher.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProcStatus.h"

namespace {

// Work appends to a trace from the worker's thread; the test reads it on the main thread.
struct Trace {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    // Returns a copy made under the lock, so the caller can compare it while the worker goes on
    // adding.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

class WorkerThreadsTest : public Support::EngineTest {
protected:
    WorkerThreadsTest() { SetFrameDelta(0.1f); }
    Trace trace;
};

TEST_F(WorkerThreadsTest, WorkRunsOnItsOwnThreadNeverInsideThePost) {
    Engine::Tasks::Worker worker("test");
    const auto main = std::this_thread::get_id();
    std::atomic<bool> ranElsewhere = false;
    worker.Post([&] {
        // IsRunningWork is true when asked from inside the work and false when the main thread
        // asks below.
        ranElsewhere = std::this_thread::get_id() != main && worker.IsRunningWork();
        trace.Add("ran");
    });
    EXPECT_TRUE(trace.Lines().empty());
    EXPECT_FALSE(worker.IsRunningWork());
    Step();
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"ran"});
    EXPECT_TRUE(ranElsewhere);
}

TEST_F(WorkerThreadsTest, DelaysCountFrameTimeAndKeepPostingOrderAtEqualTimes) {
    Engine::Tasks::Worker worker("test");
    // Posted first but due last: 0.35 has not been reached after three frames (0.3) and has after
    // the fourth (0.4). The two posts at 0.2 keep their order.
    worker.Post([&] { trace.Add("late"); }, 0.35);
    worker.Post([&] { trace.Add("first"); }, 0.2);
    worker.Post([&] { trace.Add("second"); }, 0.2);
    Step(1);
    EXPECT_TRUE(trace.Lines().empty());
    Step(1);  // 0.2 s
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"first", "second"}));
    Step(1);
    EXPECT_EQ(trace.Lines().size(), 2u);
    Step(1);  // 0.4 s
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(WorkerThreadsTest, WorkPostedByWorkWaitsForTheNextFrame) {
    Engine::Tasks::Worker worker("test");
    worker.Post([&] {
        trace.Add("outer");
        // Posted while the worker is already busy with this frame's work, so it is left for the
        // following Step.
        worker.Post([&] { trace.Add("inner"); });
    });
    Step();
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"outer"});
    Step();
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(WorkerThreadsTest, NoticePostedToTheMainThreadRunsInTheSameFrame) {
    Engine::Tasks::Worker worker("test");
    std::vector<std::string> mainTrace;
    // The worker's work comes before the main thread's drain within a Step, so one frame carries
    // the notice all the way.
    worker.Post([&] { Engine::Tasks::Dispatcher::Post([&] { mainTrace.push_back("notice"); }); });
    Step();
    EXPECT_EQ(mainTrace, std::vector<std::string>{"notice"});
}

TEST_F(WorkerThreadsTest, PostsFromManyThreadsAllRunOnce) {
    Engine::Tasks::Worker worker("test");
    std::atomic<int> runs = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                worker.Post([&] { ++runs; });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    Step();
    EXPECT_EQ(runs, 1000);
}

#if defined(__linux__)
std::string ThreadStatus(pid_t thread) {
    return "/proc/self/task/" + std::to_string(thread) + "/status";
}

// The times a thread of this process has given up its core, from the kernel's own count.
long VoluntarySwitches(pid_t thread) {
    const auto count = Support::ProcStatusField(ThreadStatus(thread), "voluntary_ctxt_switches");
    if (!count) {
        ADD_FAILURE() << "no switch count for thread " << thread;
        return -1;
    }
    return std::stol(*count);
}

bool IsAsleep(pid_t thread) {
    const auto state = Support::ProcStatusField(ThreadStatus(thread), "State");
    return state && state->starts_with('S');
}

TEST_F(WorkerThreadsTest, FramesWithNothingDueLeaveTheWorkerAsleep) {
    Engine::Tasks::Worker worker("test");
    std::atomic<pid_t> thread = 0;
    worker.Post([&] { thread = gettid(); });
    worker.Post([&] { trace.Add("later"); }, 100.0);
    Step();
    ASSERT_NE(thread.load(), 0);
    // The step returns once the work has run, which may be before the worker is back in its
    // wait: on a loaded machine that last fall asleep would otherwise count against the frames.
    while (!IsAsleep(thread)) {
        std::this_thread::yield();
    }
    const long before = VoluntarySwitches(thread);
    Step(50);
    // One switch of slack for a sanitizer's runtime blocking the thread on its own; a worker woken
    // by every frame shows fifty.
    EXPECT_LE(VoluntarySwitches(thread), before + 1);
    EXPECT_TRUE(trace.Lines().empty());
}
#endif

TEST_F(WorkerThreadsTest, DestroyedWorkerDropsWhatHasNotRun) {
    auto counted = std::make_shared<int>(0);
    {
        Engine::Tasks::Worker worker("test");
        worker.Post([counted] { ++*counted; }, 5.0);
    }
    // Sixty frames are 6 seconds of frame time, past the delay of 5, so the work would have run
    // had it survived.
    Step(60);
    EXPECT_EQ(*counted, 0);
    // The closure held a second reference; a count of 1 shows that it was destroyed along with the
    // worker.
    EXPECT_EQ(counted.use_count(), 1);
}

}  // namespace
