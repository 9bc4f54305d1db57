/*
 * Checks that the engine can tell the thread that started the program from others, and that calls
 * reserved for it end the process elsewhere.
 */
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Worker.h"

namespace {

TEST(MainThreadThreadsTest, OnlyTheThreadThatStartedTheProgramIsTheMainThread) {
    EXPECT_TRUE(Engine::MainThread::IsCurrent());
    bool elsewhere = true;
    // Joined before the flag is read, so a plain bool is enough. It starts as true, so a thread
    // that wrote nothing would fail the check.
    std::thread([&elsewhere] { elsewhere = Engine::MainThread::IsCurrent(); }).join();
    EXPECT_FALSE(elsewhere);
}

// What the headers call "main thread only" fails loudly, in debug builds, from another thread.
TEST(MainThreadThreadsTest, EntryPointsForTheMainThreadStopAnotherThread) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is an assert";
#else
    // This style runs the test program anew for each death check, which suits calls that start
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<const char*, std::function<void()> > > calls = {
        {"PlayerPrefs::Store", [] { Engine::PlayerPrefs::Store(); }},
        {"Resources::LoadAsync", [] { Engine::Resources::LoadAsync("PlayerNames"); }},
        {"Worker::AdvanceAll", [] { Engine::Tasks::Worker::AdvanceAll(0.0); }},
    };
    for (const auto& [name, call] : calls) {
        // The thread is started inside the dying process, and the text is matched against what
        // that process writes to standard error.
        EXPECT_DEATH(std::thread(call).join(), "main thread only") << name;
    }
    Engine::PlayerPrefs::Store();  // and the main thread goes through
#endif
}

}  // namespace
