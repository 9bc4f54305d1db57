/*
 * Takes the analytics service through start-up on a local SDK and reads back the lines it wrote.
 * Events logged early wait in a buffer; once the dependency check succeeds on the SDK's worker
 * they are written in order, and later events follow them. Remote values reach the game's switches
 * before the start's result completes, and a failed fetch does not fail the start. Tests call
 * Initialize, step frames and only then look at the result, whereas tracked events go to the
 * attribution file without any start.
 */
#include "platform/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Future.h"
#include "framework/signals/Parameter.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "tests/platform/analytics/AnalyticsTest.h"

namespace {

using Platform::Analytics::AnalyticsService;
using Platform::Analytics::RemoteConfigParameters;
using Sdk::Analytics::DependencyStatus;

class AnalyticsServiceThreadsTest : public AnalyticsSupport::AnalyticsTest {
protected:
    // The game's two switches, over parameters of their own.
    std::shared_ptr<RemoteConfigParameters> Switches() {
        // The callbacks hold this fixture, so the table must not be used after the test object is
        // gone.
        auto table = std::make_shared<RemoteConfigParameters>();
        // The last argument is the default, which is passed to the callback as soon as the entry
        // is added.
        table->Add<bool>(
            "is_banner_enabled", [this](const bool& v) { Banner.SetValue(v); }, true);
        table->Add<bool>(
            "is_interstitial_enabled", [this](const bool& v) { Interstitial.SetValue(v); }, true);
        return table;
    }

    // Starts the service and steps until the result is in; none if it never came.
    std::optional<bool> Start(AnalyticsService& service,
                              std::shared_ptr<RemoteConfigParameters> table, int frames = 3,
                              std::string devKey = "") {
        auto result = service.Initialize(std::move(devKey), "com.example", "com.example", false,
                                         std::move(table));
        Step(frames);
        // An empty optional keeps "not finished yet" apart from "finished and failed", which is
        // false.
        if (!result.IsCompleted()) {
            return std::nullopt;
        }
        return result.Result();
    }

    // Both begin false, the opposite of the table's defaults, so a true seen later shows that the
    // table has applied one.
    Frame::Signals::Parameter<bool> Banner{false};
    Frame::Signals::Parameter<bool> Interstitial{false};
};

TEST_F(AnalyticsServiceThreadsTest, EventsBeforeInitialisationGoOutAfterItInTheOrderRaised) {
    auto& service = MakeService();
    service.Log("first").Add("n", std::int32_t{1}).Sent();
    service.Log("second").Sent();
    EXPECT_EQ(service.BufferedCount(), 2u);
    EXPECT_TRUE(Events().empty());
    // Comparing the optional with true fails both for a start that failed and for one that never
    // finished.
    EXPECT_EQ(Start(service, nullptr), true);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.BufferedCount(), 0u);
    service.Log("third").Sent();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Events()[0]["params"]["n"], 1);
}

TEST_F(AnalyticsServiceThreadsTest, EachValueGoesOutAsItsKind) {
    auto& service = MakeService();
    Start(service, nullptr);
    service.Log("kinds")
        .Add("i32", std::int32_t{-3})
        .Add("i64", std::int64_t{1} << 40)
        .Add("f", 0.5f)
        .Add("b", true)
        .Add("s", "Win")
        .Sent();
    const auto params = Events().at(0)["params"];
    // Comparing the dumped text checks key order and JSON kind together: numbers stay numbers,
    // while the boolean goes out as the string "true". The 64-bit value, 2 to the 40th, would not
    // fit in 32 bits.
    EXPECT_EQ(params.dump(), R"({"i32":-3,"i64":1099511627776,"f":0.5,"b":"true","s":"Win"})");
}

TEST_F(AnalyticsServiceThreadsTest, AFailedDependencyCheckLeavesEveryLaterEventBuffered) {
    Sdk::Analytics::AnalyticsSettings settings;
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    auto& service = MakeService(settings);
    // This file would turn the banner off if it were fetched, which gives the check of the default
    // at the end its meaning.
    WriteRemoteConfig(R"({"is_banner_enabled": "false"})");
    Engine::LogCapture log;
    service.Log("before").Sent();
    EXPECT_EQ(Start(service, Switches()), false);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("unavailable_missing"), 1u);
    service.Log("after").Sent();
    Step(10);
    // Both the event from before the failed start and the one from after it are still held, even
    // ten frames later.
    EXPECT_EQ(service.BufferedCount(), 2u);
    EXPECT_TRUE(Events().empty());
    // Nothing was fetched: the switches keep their defaults.
    EXPECT_TRUE(Banner.Value());
}

TEST_F(AnalyticsServiceThreadsTest, TheWordFalseInAnyCaseTurnsASwitchOffBeforeTheResult) {
    for (const char* word : {"false", "FALSE"}) {
        auto& service = MakeService({}, word);
        // Cleared first, so that the true expected below can only come from building the new
        // table.
        Banner.SetValue(false);
        // Written after MakeService, which creates the directory this file goes into.
        std::ofstream(Data(word) / "remote-config.json")
            << R"({"is_banner_enabled": ")" << word << R"("})";
        Engine::LogCapture log;
        auto table = Switches();
        EXPECT_TRUE(Banner.Value()) << "the default applies as the table is built";
        std::optional<bool> bannerAtResult;
        auto result = service.Initialize("", "com.example", "com.example", false, std::move(table));
        // The callback records the switch at the moment the result completes; reading it after the
        // steps would not show which came first.
        result.Then([&](const auto&) { bannerAtResult = Banner.Value(); });
        Step(2);
        EXPECT_EQ(bannerAtResult, false) << word;
        EXPECT_TRUE(Interstitial.Value()) << "a key the file does not hold keeps its default";
        EXPECT_EQ(log.CountContaining(std::string("is_banner_enabled = \"") + word + "\""), 1u);
        EXPECT_EQ(log.CountContaining("is_interstitial_enabled = \"true\""), 1u);
    }
}

// One bad value must not stop the others: "maybe" costs a single warning and leaves the banner at
// true, while "False" beside it still switches the interstitial off.
TEST_F(AnalyticsServiceThreadsTest, AValueThatDoesNotConvertKeepsTheCurrentOneAndTheStartGoesOn) {
    auto& service = MakeService();
    WriteRemoteConfig(R"({"is_banner_enabled": "maybe", "is_interstitial_enabled": "False"})");
    Engine::LogCapture log;
    EXPECT_EQ(Start(service, Switches()), true);
    EXPECT_TRUE(Banner.Value());
    EXPECT_FALSE(Interstitial.Value());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

// Two kinds of failure are tried in turn: no file at all, which is logged as not fetched, and a
// file cut off in the middle.
TEST_F(AnalyticsServiceThreadsTest, AFailedFetchKeepsTheDefaultsAndStillSucceeds) {
    auto& service = MakeService();
    Engine::LogCapture log;
    EXPECT_EQ(Start(service, Switches()), true);
    EXPECT_TRUE(Banner.Value());
    EXPECT_TRUE(Interstitial.Value());
    EXPECT_EQ(log.CountContaining("not fetched"), 1u);

    WriteRemoteConfig("{\"is_banner_enabled\": ");
    auto& damaged = MakeService();
    EXPECT_EQ(Start(damaged, Switches()), true);
    EXPECT_TRUE(Banner.Value());
    // The capture spans both starts, so this allows one error between the two.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(AnalyticsServiceThreadsTest, TheResultWaitsForTheDelaysOfTheSdk) {
    Sdk::Analytics::AnalyticsSettings settings;
    settings.dependencyCheckDelay = 0.5;
    settings.fetchDelay = 0.5;
    auto& service = MakeService(settings);
    // The two delays add up to 1.0 s. Eight frames of 0.1 s reach only 0.8 s, so no result is in
    // yet; three more make 1.1 s.
    EXPECT_EQ(Start(service, Switches(), 8), std::nullopt);
    Step(3);
    EXPECT_TRUE(service.IsInitialized());
}

TEST_F(AnalyticsServiceThreadsTest, MessagingNoticesAreLoggedOnceInitialisedHoweverOftenStarted) {
    auto& service = MakeService();
    Engine::LogCapture log;
    Start(service, nullptr);
    // The developer screen may start the service again.
    EXPECT_EQ(Start(service, Switches()), true);
    // The count covers both starts, so a second start must not log the token again.
    EXPECT_EQ(log.CountContaining("Received Registration Token: local-registration-token"), 1u);
    mSdk->GetMessaging().DeliverMessage({"news-server", {}});
    Step(1);
    EXPECT_EQ(log.CountContaining("Received a new message from: news-server"), 1u);
}

TEST_F(AnalyticsServiceThreadsTest, TrackSendsTextValuesToAttributionAtOnce) {
    auto& service = MakeService();
    // Initialize is never called here: tracking does not wait in the buffer as logging does.
    service.Track("install").Add("level", std::int32_t{3}).Add("ratio", 0.25f).Sent();
    const auto lines = AnalyticsSupport::ReadLines(Data() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "install");
    // Numbers are turned into text on this route, unlike the typed values that Log writes.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"level":"3","ratio":"0.25"})");
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsServiceThreadsTest, AttributionStartsOnlyWithAKey) {
    auto& service = MakeService();
    Start(service, nullptr);
    EXPECT_FALSE(mAttribution->IsStarted());
    // MakeService replaces mAttribution, so the check below looks at the new service's object and
    // not the one left unstarted above.
    auto& keyed = MakeService({}, "keyed");
    Start(keyed, nullptr, 3, "dev-key");
    EXPECT_TRUE(mAttribution->IsStarted());
}

// The hand-over runs on the SDK's worker while another thread keeps raising events: every event
// must come out exactly once, in the order raised, whether it was buffered or not.
TEST_F(AnalyticsServiceThreadsTest, TheHandOverLosesNoEventSendsNoneTwiceAndKeepsTheOrder) {
    constexpr int Rounds = 20;
    constexpr int AfterHandOver = 500;
    // On a loaded machine the worker may start long after the sender: past this many events
    // the sender waits for it, and the file's limit is set above what they take, so that a
    // rotation never hides the first lines from the check.
    constexpr int MostBeforeHandOver = 50'000;
    Sdk::Analytics::AnalyticsSettings settings;
    // This is 64 MiB. The sender stops at about 50,500 events at most, which leaves more than
    // 1,300 bytes for each line.
    settings.files.maxFileBytes = 64u << 20;
    for (int round = 0; round < Rounds; ++round) {
        // A directory of its own keeps earlier rounds' lines out of this round's count.
        const std::string directory = "round" + std::to_string(round);
        auto& service = MakeService(settings, directory);
        auto result = service.Initialize("", "com.example", "com.example", false, nullptr);
        std::atomic<int> raised = 0;
        std::thread sender([&service, &raised] {
            int after = 0;
            // The loop ends after 500 events that were followed by a look at the service finding
            // it initialised, so events fall on both sides of the hand-over.
            for (int i = 0; after < AfterHandOver; ++i) {
                while (i >= MostBeforeHandOver && !service.IsInitialized()) {
                    std::this_thread::yield();
                }
                service.Log("e").Add("i", std::int32_t{i}).Sent();
                // Stored only after Sent returns, so the count never runs ahead of the events
                // really raised.
                raised = i + 1;
                after += service.IsInitialized() ? 1 : 0;
            }
        });
        // Waiting for 200 events gives the hand-over a backlog to move while the sender is still
        // adding to it.
        while (raised < 200) {
            std::this_thread::yield();
        }
        Step(1);  // the dependency check and the hand-over, on the worker
        // The join comes before the file is read, so that nothing is still being written, and
        // before any ASSERT, which returns from the test: destroying a thread that is still
        // joinable ends the program.
        sender.join();
        EXPECT_TRUE(result.IsCompleted());
        const auto lines = Events(directory);
        // The total catches lost and repeated events, and the index check below catches any that
        // swapped places.
        ASSERT_EQ(static_cast<int>(lines.size()), raised.load()) << "round " << round;
        for (int i = 0; i < raised; ++i) {
            ASSERT_EQ(lines[i]["params"]["i"], i) << "round " << round;
        }
    }
}

}  // namespace
