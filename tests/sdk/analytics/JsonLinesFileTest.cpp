// The analytics files on a disk that fills up: lines whole or not at all, a torn line of an
// earlier run cut off, a bounded size, and room left for the saved progress.
#include "sdk/analytics/detail/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Sdk::Analytics::JsonLinesFile;

std::string ReadAll(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Every line of the text, which must end in a line break when it is not empty.
std::vector<std::string> Lines(const std::string& text) {
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "ends in a partial line";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Event(int number) {
    return R"({"t":179888124664,"name":"on_next_round","params":{"round_number":)" +
           std::to_string(number) + "}}";
}

// The exit status of `body` run in a child process.
template <class Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(JsonLinesFileTest, APartialLastLineOfAnEarlierRunIsCutOffOnce) {
    Support::TempDirectory directory;
    const auto path = directory.Path() / "analytics.jsonl";
    for (const std::string& torn : {Event(1) + "\n" + R"({"t":1798881)", std::string(R"({"t")")}) {
        SCOPED_TRACE(torn);
        std::ofstream(path, std::ios::binary) << torn;
        Engine::LogCapture log;
        {
            JsonLinesFile file(path);
            file.Append(Event(2));
            file.Append(Event(3));
        }
        const auto kept = torn.find('\n') == std::string::npos
                              ? std::vector<std::string>{Event(2), Event(3)}
                              : std::vector<std::string>{Event(1), Event(2), Event(3)};
        EXPECT_EQ(Lines(ReadAll(path)), kept);
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_EQ(log.CountContaining("ended in a partial line"), 1u);
        // A file that ends whole is left as it is, without a word.
        Engine::LogCapture again;
        JsonLinesFile(path).Append(Event(4));
        EXPECT_TRUE(again.Lines().empty());
        fs::remove(path);
    }
}

TEST(JsonLinesFileTest, ALineIsWrittenWholeOrNotAtAll) {
    Support::TempDirectory directory;
    const auto path = directory.Path() / "analytics.jsonl";
    // A file that may grow to 1000 bytes fails its writes past that, as a full disk does.
    const int status = InChild([&path] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        Engine::LogCapture log;
        JsonLinesFile file(path);
        for (int i = 0; i < 100; ++i) {
            file.Append(Event(i));
        }
        return log.CountContaining("lines are dropped") == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "one warning for the dropped lines";
    const std::string text = ReadAll(path);
    EXPECT_LE(text.size(), 1000u);
    const auto lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], Event(static_cast<int>(i)));
    }
}

TEST(JsonLinesFileTest, PastItsSizeTheFileStartsAgainAndKeepsOneOlderFile) {
    Support::TempDirectory directory;
    const auto path = directory.Path() / "analytics.jsonl";
    {
        JsonLinesFile file(path, {4096, 0});
        for (int i = 0; i < 1000; ++i) {
            file.Append(Event(i));
        }
    }
    const auto newer = Lines(ReadAll(path));
    const auto older = Lines(ReadAll(directory.Path() / "analytics.jsonl.1"));
    EXPECT_LE(fs::file_size(path), 4096u);
    EXPECT_LE(fs::file_size(directory.Path() / "analytics.jsonl.1"), 4096u);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), fs::directory_iterator()), 2);
    // The newest lines, in order, one after the other across the two files.
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(newer.back(), Event(999));
    std::vector<std::string> all = older;
    all.insert(all.end(), newer.begin(), newer.end());
    const int first = 1000 - static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], Event(first + static_cast<int>(i)));
    }
}

TEST(JsonLinesFileTest, BelowItsFloorOfFreeSpaceLinesAreDroppedWithOneWarning) {
    Support::TempDirectory directory;
    const auto path = directory.Path() / "analytics.jsonl";
    Engine::LogCapture log;
    JsonLinesFile file(path, {4096, std::uint64_t{1} << 62});
    file.Append(Event(1));
    file.Append(Event(2));
    EXPECT_EQ(ReadAll(path), "");
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountContaining("the saved progress needs them more"), 1u);
}

// A data directory of 64 KiB, as a nearly full disk: the analytics as shipped and the
// preference file share it, and every save of the progress still succeeds.
TEST(JsonLinesFileTest, OnANearlyFullDiskTheSaveComesFirst) {
    Support::TempDirectory directory;
    const auto data = directory.Path() / "data";
    fs::create_directories(data);
    const int status = InChild([&data] {
        if (unshare(geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return 77;
        }
        Engine::Log::SetConsoleOutput(false);
        Engine::LogCapture log;
        Engine::PreferenceStore store(data);
        // As shipped.
        JsonLinesFile events(data / "analytics.jsonl");
        JsonLinesFile attribution(data / "attribution.jsonl");
        for (int i = 0; i < 2000; ++i) {
            events.Append(Event(i));
            attribution.Append(Event(i));
            if (i % 50 == 0) {
                store.SetString("ScoreMax", std::string(1000, 'x') + std::to_string(i));
                if (!store.Flush()) {
                    return 1;
                }
            }
        }
        if (log.Count(Engine::LogLevel::Warning) != 2 || log.Count(Engine::LogLevel::Error) != 0) {
            return 2;
        }
        return Engine::PreferenceStore(data).GetString("ScoreMax").ends_with("1950") ? 0 : 3;
    });
    if (status == 77) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    EXPECT_EQ(status, 0) << "1: a save failed; 2: not one warning per file; 3: not saved";
}

}  // namespace
