/*
 * Checks when posted work runs: in the same frame, after the behaviours' Update, and not at all
 * once the run it was posted in has ended. Behaviour and callbacks write to one global trace,
 * whose order is the evidence.
 */
#include "engine/tasks/Dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

// Global because AddComponent creates the behaviour without arguments; the fixture empties it
// before each test.
std::vector<std::string> gTrace;

// Posts from its Update, as a behaviour completing a future would.
class Poster : public Engine::Behaviour {
protected:
    void Update() override {
        gTrace.push_back("update");
        Engine::Tasks::Dispatcher::Post([] { gTrace.push_back("posted"); });
    }
};

class DispatcherTest : public Support::EngineTest {
protected:
    DispatcherTest() { gTrace.clear(); }
};

TEST_F(DispatcherTest, FrameDrainsRightAfterTheBehavioursUpdate) {
    Engine::GameObject::Create("poster")->AddComponent<Poster>();
    Step();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"update", "posted"}));
    Step();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"update", "posted", "update", "posted"}));
}

TEST_F(DispatcherTest, EndedRunLeavesNoWorkForTheNext) {
    {
        // The backend is declared before the runtime that refers to it and so outlives it. Leaving
        // the block ends the run with its post still waiting.
        Engine::HeadlessBackend backend;
        Engine::Runtime run(backend);
        Engine::Tasks::Dispatcher::Post([] { gTrace.push_back("stale"); });
    }
    EXPECT_EQ(Engine::Tasks::Dispatcher::PendingCount(), 0u);
    Step();
    EXPECT_TRUE(gTrace.empty());
}

}  // namespace
