/*
 * Drives an AnalyticsSdk frame by frame and checks what it reports and what it reads from or
 * writes to its data directory. The fixture fixes a frame at 0.1 s and builds the SDK on a fresh
 * temporary directory; a test places files there, starts a request and calls Step to let time
 * pass. The SDK answers through callbacks that run on its worker thread, so results cross to the
 * test through the mutex-guarded Reported. Expectations are read straight after Step, with no
 * other waiting.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReadOnlyDirectory.h"
#include "tests/support/TempDirectory.h"

namespace {

using Sdk::Analytics::AnalyticsSdk;
using Sdk::Analytics::DependencyStatus;
using Sdk::Analytics::FetchStatus;

// What the SDK's notices reported, written on its worker and read on the main thread.
template <class T>
class Reported {
public:
    // Stores the value and the calling thread's id under one lock; a later call replaces both.
    void Set(T value) {
        std::lock_guard lock(mMutex);
        mValue = std::move(value);
        mThread = std::this_thread::get_id();
    }
    // Returns a copy, so the caller holds nothing the worker could still change. It is empty until
    // the first Set, and an empty optional compares unequal to a plain value, so a notice that did
    // not come fails the EXPECT_EQ.
    std::optional<T> Get() const {
        std::lock_guard lock(mMutex);
        return mValue;
    }
    // Before any Set this is the default id, which stands for no thread and so also differs from
    // the test's own. A check that the ids differ means something only after Get has shown a
    // value.
    std::thread::id Thread() const {
        std::lock_guard lock(mMutex);
        return mThread;
    }

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex mMutex;
    std::optional<T> mValue;
    std::thread::id mThread;
};

class AnalyticsSdkThreadsTest : public Support::EngineTest {
protected:
    AnalyticsSdkThreadsTest() { SetFrameDelta(0.1f); }

    // Without `remote` the SDK fetches remote-config.json from the data directory; with it, that
    // file is read instead.
    std::unique_ptr<AnalyticsSdk> Make(Sdk::Analytics::AnalyticsSettings settings = {},
                                       std::optional<std::filesystem::path> remote = {}) {
        return std::make_unique<AnalyticsSdk>(AnalyticsSdk::Options{
            std::move(settings), mData.Path(), std::move(remote), std::nullopt});
    }
    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path Data() const { return mData.Path(); }

private:
    // Belongs to the fixture, so it outlives an SDK held in a test's local variable.
    Support::TempDirectory mData;
};

TEST_F(AnalyticsSdkThreadsTest, TheDependencyCheckAnswersOnTheWorkerAfterItsDelay) {
    Sdk::Analytics::AnalyticsSettings settings;
    settings.dependencyCheckDelay = 0.5;
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    auto sdk = Make(settings);
    Reported<DependencyStatus> status;
    sdk->CheckAndFixDependencies([&status](DependencyStatus s) { status.Set(s); });
    // Four frames make 0.4 s, short of the 0.5 s delay; the two below make 0.6 s. The exact
    // boundary at frame five is left out, as sums of 0.1f are not exact.
    Step(4);
    EXPECT_FALSE(status.Get());
    Step(2);
    EXPECT_EQ(status.Get(), DependencyStatus::UnavailableMissing);
    EXPECT_NE(status.Thread(), std::this_thread::get_id());
}

TEST_F(AnalyticsSdkThreadsTest, StepsWithoutDelayFinishInTheFrameTheyBeganIn) {
    auto sdk = Make();
    // Written after the SDK is built: the file is read at the fetch, not at construction.
    WriteFile(Data() / "remote-config.json", R"({"k": "v"})");
    Reported<FetchStatus> fetched;
    sdk->CheckAndFixDependencies([&](DependencyStatus) {
        // The fetch is requested from inside the first answer, on the worker, and must still
        // complete in that same single frame.
        sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    });
    Step(1);
    EXPECT_EQ(fetched.Get(), FetchStatus::Success);
}

TEST_F(AnalyticsSdkThreadsTest, FetchedValuesCountOnlyOnceActivated) {
    auto sdk = Make();
    auto& remote = sdk->GetRemoteConfig();
    // Defaults are read back as text too: true gives "true" and 4 gives "4".
    remote.SetDefaults({{"a", true}, {"b", std::int64_t{4}}, {"c", std::string("x")}});
    WriteFile(Data() / "remote-config.json", R"({"a": "FALSE", "d": 1.5})");
    Reported<FetchStatus> fetched;
    remote.Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    Step(1);
    ASSERT_EQ(fetched.Get(), FetchStatus::Success);
    // The fetch has succeeded, yet the default still answers until Activate is called.
    EXPECT_EQ(remote.GetValue("a"), "true");
    EXPECT_TRUE(remote.Activate());
    // The fetched text keeps its case, while "b" and "c", absent from the file, still come from
    // the defaults.
    EXPECT_EQ(remote.GetValue("a"), "FALSE");
    EXPECT_EQ(remote.GetValue("b"), "4");
    EXPECT_EQ(remote.GetValue("c"), "x");
    EXPECT_EQ(remote.GetValue("d"), "1.5");
    EXPECT_EQ(remote.GetValue("missing"), "");
    // Nothing new is waiting.
    EXPECT_FALSE(remote.Activate());
}

TEST_F(AnalyticsSdkThreadsTest, NoFileOrADamagedOneIsAFailedFetchThatChangesNothing) {
    auto sdk = Make();
    auto& remote = sdk->GetRemoteConfig();
    remote.SetDefaults({{"a", true}});
    Engine::LogCapture log;
    Reported<FetchStatus> first;
    remote.Fetch([&first](FetchStatus s) { first.Set(s); });
    Step(1);
    EXPECT_EQ(first.Get(), FetchStatus::Failure);
    // A missing file is a normal state: the fetch fails without an error line. The damaged file
    // below does log one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // The closing brace is left out, so the text is not valid JSON.
    WriteFile(Data() / "remote-config.json", R"({"a": "false")");
    Reported<FetchStatus> second;
    remote.Fetch([&second](FetchStatus s) { second.Set(s); });
    Step(1);
    EXPECT_EQ(second.Get(), FetchStatus::Failure);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // A failed fetch leaves nothing to activate, so the default stays.
    EXPECT_FALSE(remote.Activate());
    EXPECT_EQ(remote.GetValue("a"), "true");
}

struct HostileConfig {
    const char* name;
    // Makes the file and returns it; nullopt when it is the data directory's own file.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& data)> make;
    const char* cause;  // a fragment of the error line
};

std::vector<HostileConfig> HostileConfigs() {
    namespace fs = std::filesystem;
    const auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    return {
        {"a given file that is missing", [](const fs::path& d) { return d / "nonexistent.json"; },
         "nonexistent.json: it does not exist"},
        {"a given directory", [](const fs::path& d) { return d; }, "it is a directory"},
        {"a given named pipe",
         [](const fs::path& d) {
             // Opening a pipe for reading blocks until a writer comes, and none does here; the
             // file's kind has to be checked before it is read.
             mkfifo((d / "pipe").c_str(), 0644);
             return d / "pipe";
         },
         "pipe: it is a named pipe"},
        {"a given endless device", [](const fs::path&) { return fs::path("/dev/zero"); },
         "/dev/zero: it is a device"},
        {"a given file of megabytes",
         [write](const fs::path& d) {
             // 7u << 20 is 7,340,032 bytes of text plus 9 of JSON around it, which the message
             // gives as 7 MiB.
             return write(d / "big.json", "{\"a\": \"" + std::string(7u << 20, 'x') + "\"}");
         },
         "big.json: it holds 7 MiB, more than the 1 MiB"},
        {"a long string of raw bytes that never ends",
         [write](const fs::path& d) {
             // About 500,000 bytes stay below the 1 MiB limit, so this one fails on its content.
             // The expected fragment is just the file name; the checks on length and printable
             // characters matter most here.
             return write(d / "raw.json",
                          "{\"a\": \"\x1b[2J\xff\xfe" + std::string(500000, '\x07'));
         },
         "raw.json: "},
        {"the data directory's file, a named pipe",
         [](const fs::path& d) -> std::optional<fs::path> {
             mkfifo((d / "remote-config.json").c_str(), 0644);
             return std::nullopt;
         },
         "remote-config.json: it is a named pipe"},
        {"the data directory's file, a link out of it",
         [write](const fs::path& d) -> std::optional<fs::path> {
             // The target sits beside the data directory, outside it, so removing that directory
             // would not remove it; the test deletes it by name.
             const auto outside =
                 write(d.parent_path() / (d.filename().string() + "-secret"), "root:x:0:0");
             fs::create_symlink(outside, d / "remote-config.json");
             return std::nullopt;
         },
         "remote-config.json: it is a link that leads out of"},
    };
}

// Runs each case with a new SDK and a new log capture, so one case's lines are not counted in the
// next. A nullopt from `make` leaves the SDK to its data directory's own file.
TEST_F(AnalyticsSdkThreadsTest, AHostileFileIsOneShortErrorLineNamingItAndNeverAHang) {
    for (const auto& hostile : HostileConfigs()) {
        SCOPED_TRACE(hostile.name);
        const auto given = hostile.make(Data());
        auto sdk = Make({}, given);
        Engine::LogCapture log;
        Reported<FetchStatus> fetched;
        sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
        Step(1);
        EXPECT_EQ(fetched.Get(), FetchStatus::Failure);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0].message;
        EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
        EXPECT_NE(line.find(hostile.cause), std::string::npos) << line;
        // The raw case holds half a million bytes, so quoting the content in full would break this
        // limit.
        EXPECT_LT(line.size(), 300u) << line;
        for (const char c : line) {
            // Printable ASCII only: control bytes could drive a terminal. Bytes from 0x80 up fail
            // whether char is signed or not, being either negative or above 0x7e.
            ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << line;
        }
        // The SDK goes first, then its files. Removing a path that does not exist is no error, so
        // the same clean-up serves the cases that made neither file. For the link, the first call
        // removes the link itself and the second its target.
        sdk.reset();
        std::filesystem::remove(Data() / "remote-config.json");
        std::filesystem::remove(Data().parent_path() / (Data().filename().string() + "-secret"));
    }
}

TEST_F(AnalyticsSdkThreadsTest, AReadOnlyDataDirectoryIsReadForTheRemoteConfiguration) {
    // Has to be written before the directory turns read-only.
    WriteFile(Data() / "remote-config.json", R"({"is_banner_enabled": "false"})");
    const Support::ReadOnlyDirectory readOnly(Data());
    // Where writes still succeed the directory is not truly read-only, and the test would prove
    // nothing.
    if (readOnly.Writable()) {
        GTEST_SKIP() << "this file system lets every write through";
    }
    // Must precede DefaultOptions, which is passed no directory: the fetch finds the file through
    // the one opened here.
    Engine::PlayerPrefs::Open(Data());
    auto sdk = std::make_unique<AnalyticsSdk>(AnalyticsSdk::DefaultOptions());
    Reported<FetchStatus> fetched;
    sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    Step(1);
    ASSERT_EQ(fetched.Get(), FetchStatus::Success);
    sdk->GetRemoteConfig().Activate();
    EXPECT_EQ(sdk->GetRemoteConfig().GetValue("is_banner_enabled"), "false");
    // The SDK is destroyed before the static preferences are reset, which keeps this directory
    // from leaking into later tests.
    sdk.reset();
    Engine::PlayerPrefs::Reset();
}

TEST_F(AnalyticsSdkThreadsTest, AGivenFileIsReadInPlaceOfTheDataDirectorysAfterTheFetchDelay) {
    WriteFile(Data() / "remote-config.json", R"({"a": "data"})");
    WriteFile(Data() / "given.json", R"({"a": "given"})");
    Sdk::Analytics::AnalyticsSettings settings;
    settings.fetchDelay = 0.3;
    auto sdk = Make(settings, Data() / "given.json");
    Reported<FetchStatus> fetched;
    sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    // Two frames make 0.2 s, before the 0.3 s delay has passed; two more make 0.4 s, after it.
    Step(2);
    EXPECT_FALSE(fetched.Get());
    Step(2);
    ASSERT_EQ(fetched.Get(), FetchStatus::Success);
    sdk->GetRemoteConfig().Activate();
    EXPECT_EQ(sdk->GetRemoteConfig().GetValue("a"), "given");
}

TEST_F(AnalyticsSdkThreadsTest, TheTokenIsAnnouncedToASubscriberAndMessagesReachTheirListeners) {
    Sdk::Analytics::AnalyticsSettings settings;
    settings.registrationToken = "device-1";
    auto sdk = Make(settings);
    Reported<std::string> token;
    Reported<std::string> from;
    sdk->GetMessaging().SubscribeTokenReceived([&token](const std::string& t) { token.Set(t); });
    sdk->GetMessaging().SubscribeMessageReceived(
        [&from](const Sdk::Analytics::Message& m) { from.Set(m.From + ":" + m.Data.at("k")); });
    // Subscribing does not call back at once; the token arrives with the next frame, on the
    // worker.
    EXPECT_FALSE(token.Get());
    Step(1);
    EXPECT_EQ(token.Get(), "device-1");
    EXPECT_NE(token.Thread(), std::this_thread::get_id());
    // Delivery is queued the same way: the listener hears of the message in the following frame.
    sdk->GetMessaging().DeliverMessage({"server", {{"k", "v"}}});
    EXPECT_FALSE(from.Get());
    Step(1);
    EXPECT_EQ(from.Get(), "server:v");
}

TEST_F(AnalyticsSdkThreadsTest, EventsGoToAnalyticsJsonlInTheDataDirectory) {
    auto sdk = Make();
    sdk->LogEvent("first", {{"n", std::int64_t{1}}});
    sdk->LogEvent("second", {});
    // No Step comes before this read, so LogEvent must have put its line in the file by the time
    // it returns.
    std::ifstream in(Data() / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Cuts off the leading time, which differs from run to run. A line without "name" makes
        // substr throw, which fails the test.
        names.push_back(line.substr(line.find("\"name\"")));
    }
    EXPECT_EQ(names, (std::vector<std::string>{R"("name":"first","params":{"n":1}})",
                                               R"("name":"second","params":{}})"}));
}

}  // namespace
