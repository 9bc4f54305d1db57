#include "framework/tasks/TaskExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Engine::TextAsset;
using Engine::Tasks::Future;
using Frame::Tasks::TaskExtensions;

class LoadResourceThreadsTest : public Support::EngineTest {
protected:
    LoadResourceThreadsTest() : mPrevious(Engine::Resources::Root()) {
        std::ofstream(mRoot.Path() / "PlayerNames.txt") << "Ada\nGrace\n";
        Engine::Resources::SetRoot(mRoot.Path());
    }
    ~LoadResourceThreadsTest() override { Engine::Resources::SetRoot(mPrevious); }

    Support::TempDirectory mRoot;
    std::filesystem::path mPrevious;
};

Future<std::size_t> CountLines(std::string name) {
    const auto text = co_await TaskExtensions::LoadResource<TextAsset>(std::move(name));
    if (text == nullptr) {
        co_return 0;
    }
    std::size_t lines = 0;
    for (const char c : text->Text()) {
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

TEST_F(LoadResourceThreadsTest, AwaitingCodeGetsTheResourceOnTheMainThread) {
    const auto lines = CountLines("PlayerNames");
    Step(3);
    ASSERT_TRUE(lines.IsCompleted());
    EXPECT_EQ(lines.Result(), 2u);
}

}  // namespace
