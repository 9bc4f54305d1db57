/*
 * Tests the developer screen where typed text becomes analytics events. Text is parsed into a name
 * and bracketed pairs, then sent either to the analytics service, which holds it until
 * initialised, or to attribution at once. The screen also collects log lines, including those from
 * the SDK's thread, and shows them at its next update, so those tests step a frame before reading
 * the text.
 */
#include "platform/developer/Configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/platform/analytics/AnalyticsTest.h"

namespace {

using Platform::Test::Configuration;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A parse can succeed and still log errors: success concerns the event as a whole, errorLines the
// pairs dropped from it.
struct ParseCase {
    std::string event;
    bool success;
    std::string name;
    Pairs parameters;
    std::size_t errorLines;
};

TEST(ConfigurationParseTest, ParseEventReadsANameAndItsBracketedPairs) {
    // Several rows fix less obvious rules. A repeated key keeps its first place but takes the last
    // value, so k: 1, k: 2 gives k = 2 ahead of j. Empty pieces between commas are skipped
    // silently, while "a" and "c:3:4" cost an error line each. With nothing before the bracket,
    // its contents become the name. Keys and values are trimmed, but the name keeps its trailing
    // space.
    const std::vector<ParseCase> cases{
        {"level_up", true, "level_up", {}, 0},
        {"name(key1: 3, key2:abc)", true, "name", {{"key1", "3"}, {"key2", "abc"}}, 0},
        {"word(inside)word", false, "", {}, 0},
        {"a(b)(c)", false, "", {}, 0},
        {"", false, "", {}, 0},
        {"()", false, "", {}, 0},
        {"name()", true, "name", {}, 0},
        {"(k: v)", true, "k: v", {}, 0},
        {"e(k: 1, k: 2, j: 3)", true, "e", {{"k", "2"}, {"j", "3"}}, 0},
        {"e(a:1,,b:2,)", true, "e", {{"a", "1"}, {"b", "2"}}, 0},
        {"e(a, b:2, c:3:4, ::x)", true, "e", {{"b", "2"}, {"", "x"}}, 2},
        {"e(time: 12::30)", true, "e", {}, 1},
        {"name (k : v )", true, "name ", {{"k", "v"}}, 0},
    };
    for (const auto& c : cases) {
        // A capture for each case stops error lines from adding up across the table.
        Engine::LogCapture log;
        const auto parsed = Configuration::ParseEvent(c.event);
        EXPECT_EQ(parsed.Success, c.success) << c.event;
        EXPECT_EQ(parsed.Name, c.name) << c.event;
        EXPECT_EQ(parsed.Parameters, c.parameters) << c.event;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errorLines) << c.event;
    }
}

TEST(ConfigurationParseTest, AnUnreadablePieceIsNamedInItsErrorLine) {
    Engine::LogCapture log;
    Configuration::ParseEvent("e(a:1, broken)");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // There are two spaces because the piece is quoted untrimmed, with the one that followed the
    // comma.
    EXPECT_EQ(lines[0].message, "Unable to parse Analytics Parameter  broken!");
}

// The screen's parts as the scene gives them, over a started service.
class ConfigurationThreadsTest : public AnalyticsSupport::AnalyticsTest {
protected:
    ConfigurationThreadsTest() {
        auto& service = MakeService();
        auto* root = Engine::GameObject::Create("Configuration");
        mOutput = Engine::GameObject::Create("LogOutput", root)->AddComponent<Engine::Text>();
        mLog = Engine::GameObject::Create("LogAnalytics", root)->AddComponent<Engine::InputField>();
        mTrack =
            Engine::GameObject::Create("TrackAnalytics", root)->AddComponent<Engine::InputField>();
        mScreen = root->AddComponent<Configuration>();
        mScreen->LogOutput = mOutput;
        mScreen->LogAnalytics = mLog;
        mScreen->TrackAnalytics = mTrack;
        // The service is only created here; a test that wants it initialised calls AnalyticsInit
        // itself.
        mScreen->Analytics = &service;
        // Stepped after the wiring, so the screen's first frame finds all its parts in place.
        Step(1);
    }

    Configuration* mScreen = nullptr;
    Engine::Text* mOutput = nullptr;
    Engine::InputField* mLog = nullptr;
    Engine::InputField* mTrack = nullptr;
};

TEST_F(ConfigurationThreadsTest, NumberTakesTheCounterWhichRisesOnlyWhenUsed) {
    mScreen->AnalyticsInit();
    Step(1);
    // Both placeholders in one text get the same number, and the counter rises once per event: the
    // second send is round_1 with n = 1. The plain event leaves it alone, so the next use gets 2.
    mLog->SetText("round_$number(n: $number)");
    mScreen->AnalyticsLog();
    mScreen->AnalyticsLog();
    mLog->SetText("plain(n: 5)");
    mScreen->AnalyticsLog();
    mLog->SetText("again_$number");
    mScreen->AnalyticsLog();
    // The replacement is made on a copy, so the field still holds the placeholder for the next
    // send.
    EXPECT_EQ(mLog->GetText(), "again_$number");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"round_0", "round_1", "plain", "again_2"}));
    // Typed values go out as text.
    EXPECT_EQ(Events()[1]["params"].dump(), R"({"n":"1"})");
}

TEST_F(ConfigurationThreadsTest, TextThatDoesNotParseIsOneErrorLineAndNoEvent) {
    mScreen->AnalyticsInit();
    Step(1);
    Engine::LogCapture log;
    mLog->SetText("a(b)c");
    mScreen->AnalyticsLog();
    mTrack->SetText("");
    mScreen->AnalyticsTrack();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].message, "Unable to parse Analytics Log Event!");
    EXPECT_EQ(log.Lines()[1].message, "Unable to parse Analytics Track Event!");
    EXPECT_TRUE(Events().empty());
    // Reading a missing file would also give no lines, so this checks that the file was not even
    // created.
    EXPECT_FALSE(std::filesystem::exists(Data() / "attribution.jsonl"));
}

TEST_F(ConfigurationThreadsTest, LogBeforeInitWaitsAndTrackGoesToAttributionAtOnce) {
    mLog->SetText("early");
    mScreen->AnalyticsLog();
    // The key here is $number itself, and it must go out unreplaced.
    mTrack->SetText("install(channel: local, $number: x)");
    mScreen->AnalyticsTrack();
    EXPECT_TRUE(Events().empty());
    const auto tracked = AnalyticsSupport::ReadLines(Data() / "attribution.jsonl");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["params"].dump(), R"({"channel":"local","$number":"x"})");
    mScreen->AnalyticsInit();
    Step(1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"early"});
}

TEST_F(ConfigurationThreadsTest, TheLogShowsErrorsInRedAndEverythingElseInWhite) {
    Engine::Log::Debug("hello");
    Engine::Log::Warning("careful");
    Engine::Log::Error("broken");
    EXPECT_EQ(mOutput->GetText(), "") << "the text changes in the screen's own update";
    Step(1);
    // Every line starts with a line break, the first one included, and carries its own colour tag.
    EXPECT_EQ(mOutput->GetText(),
              "\n<color=#ffffffff>hello</color>\n<color=#ffffffff>careful</color>"
              "\n<color=#ff0000ff>broken</color>");
}

TEST_F(ConfigurationThreadsTest, LinesFromTheSdkThreadReachTheLogToo) {
    mScreen->AnalyticsInit();
    // The check, the token notice a turn of the worker later, then the screen's update.
    Step(3);
    EXPECT_NE(mOutput->GetText().find("Received Registration Token"), std::string::npos);
}

TEST_F(ConfigurationThreadsTest, TheLogKeepsOnlyTheNewestLines) {
    for (std::size_t i = 0; i < Configuration::MaxLogLines + 5; ++i) {
        Engine::Log::Debug("line " + std::to_string(i));
    }
    Step(1);
    const std::string& text = mOutput->GetText();
    EXPECT_EQ(text.find(">line 4<"), std::string::npos);
    EXPECT_EQ(text.find(">line 5<"), 0u + std::string("\n<color=#ffffffff").size());
    EXPECT_NE(text.find(">line 104<"), std::string::npos);
}

}  // namespace
