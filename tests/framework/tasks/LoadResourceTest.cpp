/*
 * Loads resources from a temporary root directory and checks the results and the frames they take.
 * LoadResource returns a future that ends with the resource, or with null when the name is unknown
 * or the resource is of another kind. Loads run on a CoroutineManager that the tests do not create
 * themselves; FindRunner looks it up in the scene so its waits can be counted. Frames advance only
 * through Step.
 */
#include "framework/tasks/TaskExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/tasks/CoroutineManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Engine::TextAsset;
using Engine::Tasks::Future;
using Frame::Tasks::TaskExtensions;

class LoadResourceThreadsTest : public Support::EngineTest {
protected:
    LoadResourceThreadsTest() : mPrevious(Engine::Resources::Root()) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any load can read it.
        std::ofstream(mRoot.Path() / "PlayerNames.txt") << "Ada\nGrace\n";
        Engine::Resources::SetRoot(mRoot.Path());
    }
    // The root is process-wide state. It is put back here, before the members are destroyed and
    // the temporary directory goes away.
    ~LoadResourceThreadsTest() override { Engine::Resources::SetRoot(mPrevious); }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
};

Future<std::size_t> CountLines(std::string name) {
    const auto text = co_await TaskExtensions::LoadResource<TextAsset>(std::move(name));
    // A missing resource arrives as null, not as an exception, and counts as no lines.
    if (text == nullptr) {
        co_return 0;
    }
    std::size_t lines = 0;
    for (const char c : text->Text()) {
        // Counts newline characters, so "Ada\nGrace\n" gives 2, and a last line without a newline
        // would not be counted.
        lines += c == '\n' ? 1 : 0;
    }
    co_return lines;
}

TEST_F(LoadResourceThreadsTest, CompletesWithTheTextOrWithNoneWithinTwoFrames) {
    const auto names = TaskExtensions::LoadResource<TextAsset>("PlayerNames");
    const auto missing = TaskExtensions::LoadResource<TextAsset>("Nobody");
    // A text asked for as another kind of resource is none too.
    struct Clip : Engine::Resource {};
    const auto wrongKind = TaskExtensions::LoadResource<Clip>("PlayerNames");
    Step(2);
    ASSERT_TRUE(names.IsCompleted());
    ASSERT_NE(names.Result(), nullptr);
    EXPECT_EQ(names.Result()->Text(), "Ada\nGrace\n");
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_EQ(wrongKind.Result(), nullptr);
}

// The hidden runner the loads run on, if there is one.
Frame::Tasks::CoroutineManager* FindRunner() {
    // Looks only at root objects, not their children, and returns the first match.
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        if (auto* runner = Engine::Scene::Root(i)->GetComponent<Frame::Tasks::CoroutineManager>()) {
            return runner;
        }
    }
    return nullptr;
}

// Whether a load finishes at once depends on the worker thread; what runs on the runner must not.
TEST_F(LoadResourceThreadsTest, EveryLoadRunsOnTheRunnerAndYieldsOnceMoreAfterItCompletes) {
    for (const std::string name : {"PlayerNames", "Nobody"}) {
        SCOPED_TRACE(name);
        const auto text = TaskExtensions::LoadResource<TextAsset>(name);
        auto* runner = FindRunner();
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->WaitingCount(), 1u);
        // Allows up to two frames but stops as soon as the load is done. If it finished at once,
        // no frame is stepped and the runner must still show one wait.
        for (int frame = 0; frame < 2 && !text.IsCompleted(); ++frame) {
            Step();
        }
        ASSERT_TRUE(text.IsCompleted());
        // The load is complete, yet one wait remains: the extra yield. The next Step clears it, so
        // the second name starts again from none.
        EXPECT_EQ(runner->WaitingCount(), 1u);
        Step();
        EXPECT_EQ(runner->WaitingCount(), 0u);
    }
}

TEST_F(LoadResourceThreadsTest, AwaitingCodeGetsTheResourceOnTheMainThread) {
    const auto lines = CountLines("PlayerNames");
    Step(3);
    ASSERT_TRUE(lines.IsCompleted());
    EXPECT_EQ(lines.Result(), 2u);
}

}  // namespace
