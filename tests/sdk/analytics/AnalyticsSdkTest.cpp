/*
 * Runs the analytics SDK against a temporary data directory and checks what its worker reports, in
 * which frame and with what effect on the stored values. A test builds the SDK with Make,
 * registers callbacks that fill a Reported object, advances time with Step and then reads the
 * object on the main thread. Remote config takes two stages: Fetch reads a JSON file and Activate
 * puts its values over the defaults. Events take a shorter path, straight to a file without a
 * step.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using Sdk::Analytics::AnalyticsSdk;
using Sdk::Analytics::DependencyStatus;
using Sdk::Analytics::FetchStatus;

// What the SDK's notices reported, written on its worker and read on the main thread.
template <class T>
class Reported {
public:
    void Set(T value) {
        std::lock_guard lock(mMutex);
        // A later notice overwrites an earlier one, so the number of notices is not recorded.
        mValue = std::move(value);
        mThread = std::this_thread::get_id();
    }
    std::optional<T> Get() const {
        std::lock_guard lock(mMutex);
        return mValue;
    }
    // Before the first Set this is the id of no thread, which also differs from the main thread's.
    // A check that the two differ means something only once Get has returned a value.
    std::thread::id Thread() const {
        std::lock_guard lock(mMutex);
        return mThread;
    }

private:
    mutable std::mutex mMutex;
    std::optional<T> mValue;
    std::thread::id mThread;
};

class AnalyticsSdkThreadsTest : public Support::EngineTest {
protected:
    // 0.1 has no exact binary form, so a sum of frames may land just beside a delay. The tests
    // therefore look a frame before the due time and a frame after it: for 0.5 s, after 4 steps
    // and after 6.
    AnalyticsSdkThreadsTest() { SetFrameDelta(0.1f); }

    // Without a remote path the SDK reads remote-config.json in the data directory; a given path
    // replaces it.
    std::unique_ptr<AnalyticsSdk> Make(Sdk::Analytics::AnalyticsSettings settings = {},
                                       std::optional<std::filesystem::path> remote = {}) {
        return std::make_unique<AnalyticsSdk>(
            AnalyticsSdk::Options{std::move(settings), mData.Path(), std::move(remote)});
    }
    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a following Fetch reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path Data() const { return mData.Path(); }

private:
    Support::TempDirectory mData;
};

TEST_F(AnalyticsSdkThreadsTest, TheDependencyCheckAnswersOnTheWorkerAfterItsDelay) {
    Sdk::Analytics::AnalyticsSettings settings;
    settings.dependencyCheckDelay = 0.5;
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    auto sdk = Make(settings);
    Reported<DependencyStatus> status;
    sdk->CheckAndFixDependencies([&status](DependencyStatus s) { status.Set(s); });
    Step(4);
    EXPECT_FALSE(status.Get());
    Step(2);
    EXPECT_EQ(status.Get(), DependencyStatus::UnavailableMissing);
    EXPECT_NE(status.Thread(), std::this_thread::get_id());
}

TEST_F(AnalyticsSdkThreadsTest, StepsWithoutDelayFinishInTheFrameTheyBeganIn) {
    auto sdk = Make();
    WriteFile(Data() / "remote-config.json", R"({"k": "v"})");
    Reported<FetchStatus> fetched;
    sdk->CheckAndFixDependencies([&](DependencyStatus) {
        // This fetch starts inside the check's own callback and still has to finish within the
        // single step below.
        sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    });
    Step(1);
    EXPECT_EQ(fetched.Get(), FetchStatus::Success);
}

TEST_F(AnalyticsSdkThreadsTest, FetchedValuesCountOnlyOnceActivated) {
    auto sdk = Make();
    auto& remote = sdk->GetRemoteConfig();
    remote.SetDefaults({{"a", true}, {"b", std::int64_t{4}}, {"c", std::string("x")}});
    WriteFile(Data() / "remote-config.json", R"({"a": "FALSE", "d": 1.5})");
    Reported<FetchStatus> fetched;
    remote.Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
    Step(1);
    ASSERT_EQ(fetched.Get(), FetchStatus::Success);
    EXPECT_EQ(remote.GetValue("a"), "true");
    // A finished fetch leaves its values waiting: a keeps its default until this call. Keys the
    // file lacks, b and c, stay at their defaults, and d arrives without having one.
    EXPECT_TRUE(remote.Activate());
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
    // A missing file fails without an error in the log. The count runs on through the test, so the
    // 1 expected further down belongs to the damaged file, which lacks its closing brace.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    WriteFile(Data() / "remote-config.json", R"({"a": "false")");
    Reported<FetchStatus> second;
    remote.Fetch([&second](FetchStatus s) { second.Set(s); });
    Step(1);
    EXPECT_EQ(second.Get(), FetchStatus::Failure);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_FALSE(remote.Activate());
    EXPECT_EQ(remote.GetValue("a"), "true");
}

TEST_F(AnalyticsSdkThreadsTest, AGivenFileIsReadInPlaceOfTheDataDirectorysAfterTheFetchDelay) {
    // Both files exist with different values, so the value read back tells which one was used.
    WriteFile(Data() / "remote-config.json", R"({"a": "data"})");
    WriteFile(Data() / "given.json", R"({"a": "given"})");
    Sdk::Analytics::AnalyticsSettings settings;
    settings.fetchDelay = 0.3;
    auto sdk = Make(settings, Data() / "given.json");
    Reported<FetchStatus> fetched;
    sdk->GetRemoteConfig().Fetch([&fetched](FetchStatus s) { fetched.Set(s); });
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
    EXPECT_FALSE(token.Get());
    Step(1);
    EXPECT_EQ(token.Get(), "device-1");
    EXPECT_NE(token.Thread(), std::this_thread::get_id());
    sdk->GetMessaging().DeliverMessage({"server", {{"k", "v"}}});
    // Delivery waits for the next step; the listener is not called from inside DeliverMessage.
    EXPECT_FALSE(from.Get());
    Step(1);
    EXPECT_EQ(from.Get(), "server:v");
}

TEST_F(AnalyticsSdkThreadsTest, EventsGoToAnalyticsJsonlInTheDataDirectory) {
    auto sdk = Make();
    sdk->LogEvent("first", {{"n", std::int64_t{1}}});
    sdk->LogEvent("second", {});
    std::ifstream in(Data() / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // The start of a line holds the time of the event, which varies, so the comparison begins
        // at the name. A line without one makes substr throw, which fails the test.
        names.push_back(line.substr(line.find("\"name\"")));
    }
    EXPECT_EQ(names, (std::vector<std::string>{R"("name":"first","params":{"n":1}})",
                                               R"("name":"second","params":{}})"}));
}

}  // namespace
