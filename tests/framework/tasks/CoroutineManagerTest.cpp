/*
 * Checks at which point of a frame waiting coroutines resume, and what becomes of them when their
 * runner is destroyed. Routine passes through three waits and logs each stage to gTrace, while a
 * FrameProbe inside it keeps gAliveFrames equal to the number of live coroutine frames. They share
 * gRunner, which Acquire fills when it is null and which is null again once the runner is gone.
 */
#include "framework/tasks/CoroutineManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Future.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Tasks::Future;
using Frame::Tasks::CoroutineManager;

std::vector<std::string> gTrace;
int gAliveFrames = 0;

struct FrameProbe {
    FrameProbe() { ++gAliveFrames; }
    // A copy would lower the count on destruction without ever having raised it.
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { --gAliveFrames; }
};

CoroutineManager* gRunner = nullptr;

// The name is taken by value so that it lives in the coroutine frame; a reference could dangle
// after the first suspension.
Future<> Routine(std::string name) {
    // Destroyed when the body finishes or when a suspended frame is destroyed, so the count covers
    // both endings.
    FrameProbe probe;
    gTrace.push_back(name + " start");
    co_await CoroutineManager::Acquire(gRunner).NextFrame();
    gTrace.push_back(name + " next frame");
    co_await CoroutineManager::Acquire(gRunner).EndOfFrame();
    gTrace.push_back(name + " end of frame");
    co_await CoroutineManager::Acquire(gRunner).NextFrame();
    gTrace.push_back(name + " done");
}

// Starts a routine from its first Update and records its own updates.
class Starter : public Engine::Behaviour {
protected:
    void Update() override {
        gTrace.push_back("update");
        if (!mStarted) {
            mStarted = true;
            mRoutine = Routine("r");
        }
    }

private:
    bool mStarted = false;
    Future<> mRoutine;
};

class CoroutineManagerTest : public Support::EngineTest {
protected:
    // The trace and the count are globals that outlive a test, so each test has to start them
    // afresh.
    CoroutineManagerTest() {
        gTrace.clear();
        gAliveFrames = 0;
    }
};

TEST_F(CoroutineManagerTest, NextFrameWaitsAFullFrameAndEndOfFrameFollowsEveryUpdate) {
    // The starter updates before the runner, so a wait it begins is seen by the runner in the
    // same frame, and must still not end before the next one.
    auto* starter = Engine::GameObject::Create("starter");
    starter->AddComponent<Starter>();
    Engine::GameObject::DontDestroyOnLoad(*starter);
    CoroutineManager::Acquire(gRunner);
    Step(4);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"update", "r start",                         // 1
                                                "update", "r next frame", "r end of frame",  // 2
                                                "update", "r done",                          // 3
                                                "update"}));                                 // 4
    EXPECT_EQ(gAliveFrames, 0);
}

TEST_F(CoroutineManagerTest, DestroyedRunnerDestroysWaitingFramesAndBreaksTheirFutures) {
    const auto first = Routine("a");
    const auto second = Routine("b");
    // Both routines have already run to their first wait without any Step.
    EXPECT_EQ(gAliveFrames, 2);
    EXPECT_EQ(gRunner->WaitingCount(), 2u);
    // Takes the runner with it. The two suspended frames are destroyed, and their futures fault
    // instead of waiting forever.
    Engine::Scene::Clear();
    EXPECT_EQ(gRunner, nullptr);
    EXPECT_EQ(gAliveFrames, 0);
    EXPECT_THROW(first.Result(), Engine::Tasks::BrokenPromise);
    EXPECT_TRUE(second.IsFaulted());
    // A new runner is made on the next use.
    const auto third = Routine("c");
    // This wait began between frames, so a single Step ends it and also reaches the end of that
    // frame.
    Step();
    EXPECT_EQ(gTrace.back(), "c end of frame");
}

}  // namespace
