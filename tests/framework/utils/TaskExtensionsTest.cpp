/*
 * Checks the fade and await helpers in a frame loop that the tests step by hand. A fade gives its
 * values to a callback: none during the call itself, then one a frame until the target is reached.
 * Await and AwaitAsync take a task whose result nobody reads and turn its exception into an error
 * log line.
 */
#include "framework/utils/TaskExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Tasks::Future;
using Engine::Tasks::Promise;
using Platform::Utils::TaskExtensions;

class TaskExtensionsTest : public Support::EngineTest {
protected:
    // A power of two, so elapsed time adds up exactly.
    TaskExtensionsTest() { SetFrameDelta(1.0f / 16.0f); }
};

TEST_F(TaskExtensionsTest, FadeStartsNextFrameWithFromPassesHalfWayAndEndsExactlyOnTo) {
    std::vector<float> values;
    const auto fade =
        TaskExtensions::FadeValue([&](float v) { values.push_back(v); }, 1.0f, 3.0f, 0.5f);
    EXPECT_TRUE(values.empty());
    Step();
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    Step(4);  // 0.25 s of the fade have passed
    // Four frames of 1/16 s are half of the 0.5 s, so the value is 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(values.back(), 2.0f);
    EXPECT_FALSE(fade.IsCompleted());
    Step(4);
    // One value for the starting frame and eight for 8/16 s make nine; the later steps must add
    // none.
    ASSERT_EQ(values.size(), 9u);
    EXPECT_EQ(values.back(), 3.0f);
    EXPECT_TRUE(fade.IsCompleted());
    Step(2);
    EXPECT_EQ(values.size(), 9u);
}

TEST_F(TaskExtensionsTest, FadeOfZeroTimeSetsToOneFrameLater) {
    std::vector<float> values;
    const auto fade =
        TaskExtensions::FadeValue([&](float v) { values.push_back(v); }, 0.0f, 1.0f, 0.0f);
    EXPECT_FALSE(fade.IsCompleted());
    Step();
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_TRUE(fade.IsCompleted());
}

// Hands its future to Await from inside its Update, as a button handler would.
class Clicker : public Engine::Behaviour {
public:
    Future<int> task;

protected:
    void Update() override {
        if (task.IsValid()) {
            TaskExtensions::Await(task);
            // Cleared so that the next Update does not await the same task again, which could log
            // its failure twice.
            task = {};
        }
    }
};

TEST_F(TaskExtensionsTest, AwaitReportsAFailedTaskToTheErrorLogOnly) {
    Engine::LogCapture log;
    auto* clicker = Engine::GameObject::Create("clicker")->AddComponent<Clicker>();
    Promise<int> failing;
    Promise<int> fine;
    clicker->task = failing.GetFuture();
    Step();
    TaskExtensions::Await(fine.GetFuture());
    TaskExtensions::AwaitAsync(
        Future<int>::FromError(std::make_exception_ptr(std::runtime_error("direct"))));
    failing.SetException(std::runtime_error("no fill"));
    fine.SetValue(1);
    Step(3);
    // One line each for the two failed tasks; the task that ends with a value adds none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.CountContaining("no fill"), 1u);
    EXPECT_EQ(log.CountContaining("direct"), 1u);
}

}  // namespace
