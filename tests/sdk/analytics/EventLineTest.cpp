/*
 * Checks the two halves of event logging: EventLine formats one event as a line of JSON, and
 * JsonLinesFile appends such lines to a file. The file tests cover reopening, a path that cannot
 * be opened and having no path, using a log capture to see what is said about it.
 */
#include "sdk/analytics/detail/EventLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/analytics/detail/JsonLinesFile.h"
#include "tests/support/TempDirectory.h"

namespace {

using Sdk::Analytics::EventLine;
using Sdk::Analytics::JsonLinesFile;

// Opens the file anew, so it sees just what has already left the writer's buffers.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(EventLineTest, NumbersStayNumbersTextStaysTextInTheOrderGiven) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through one would print
    // ...992. "a_last" would come first if the keys were sorted.
    const std::string line = EventLine(1700000000123, "on_next_round",
                                       {{"score", std::int64_t{9007199254740993}},
                                        {"ratio", 0.25},
                                        {"source", std::string("Win \"x\"")},
                                        {"a_last", std::int64_t{-1}}});
    EXPECT_EQ(line,
              R"({"t":1700000000123,"name":"on_next_round","params":{"score":9007199254740993,)"
              R"("ratio":0.25,"source":"Win \"x\"","a_last":-1}})");
}

TEST(EventLineTest, AnEventWithoutParametersHasAnEmptyObject) {
    EXPECT_EQ(EventLine(5, "e", {}), R"({"t":5,"name":"e","params":{}})");
}

TEST(JsonLinesFileTest, AppendsAfterWhatIsThereOneLineEach) {
    Support::TempDirectory directory;
    // "sub" does not exist yet, so the file's directory has to be created too.
    const auto path = directory.Path() / "sub" / "events.jsonl";
    {
        JsonLinesFile file(path);
        // The inner scope closes the file, so the second object must append to existing content,
        // not truncate it.
        file.Append("{\"a\":1}");
    }
    JsonLinesFile file(path);
    file.Append("{\"b\":2}");
    // Each line is flushed at once: readable while the file is still open.
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{"{\"a\":1}", "{\"b\":2}"}));
}

TEST(JsonLinesFileTest, AFileThatCannotBeWrittenIsOneWarningAndNothingElse) {
    Support::TempDirectory directory;
    Engine::LogCapture log;
    // A directory in the file's place cannot be opened for appending.
    std::filesystem::create_directory(directory.Path() / "events.jsonl");
    JsonLinesFile file(directory.Path() / "events.jsonl");
    file.Append("{}");
    // The second failure is silent: the warning is given once per file object, not once per line.
    file.Append("{}");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(JsonLinesFileTest, NoPathKeepsNothingAndSaysNothing) {
    Engine::LogCapture log;
    JsonLinesFile file(std::nullopt);
    file.Append("{}");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
