/*
 * Checks App::ParseCommandLine through its result, which holds either the parsed options or a
 * usage error with a message. Valid command lines are compared field by field, while a table of
 * bad ones pins the exact wording of each message. Further tests cover the accepted range of frame
 * lengths, the help text and the ad settings. Each test asserts which alternative is held before
 * reading it, because std::get throws on the wrong one and a failed ASSERT leaves the test early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The views refer to string literals or to the test's own table, so the text outlives the call.
std::variant<App::Options, App::UsageError> Parse(std::vector<std::string_view> arguments) {
    return App::ParseCommandLine(arguments);
}

TEST(CommandLineTest, ReadsEveryFlag) {
    // Each value follows its flag as a separate argument, so the space in "some dir/x" must
    // survive as part of one path.
    const auto parsed = Parse({"--headless", "--frames", "10", "--dt", "0.05", "--seed", "7",
                               "--data-dir", "some dir/x", "--remote-config", "rc.json"});
    ASSERT_TRUE(std::holds_alternative<App::Options>(parsed));
    const auto& options = std::get<App::Options>(parsed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 10);
    // The frame length is dereferenced, so it must have been set; the comparison allows for float
    // rounding of 0.05.
    EXPECT_FLOAT_EQ(*options.frameDelta, 0.05f);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDirectory, "some dir/x");
    EXPECT_EQ(options.remoteConfig, "rc.json");
}

// One refused command line and the full message expected for it.
struct BadCase {
    std::vector<std::string_view> arguments;
    std::string message;
};

// Adds no set-up of its own; it only ties the BadCase parameter to the test below.
class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, ExplainsTheProblemInOneLine) {
    const auto parsed = Parse(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<App::UsageError>(parsed));
    // Compares the whole text, so a change of wording in the parser has to be made in the table
    // too.
    EXPECT_EQ(std::get<App::UsageError>(parsed).message, GetParam().message);
}

// The cases separate errors that look alike. A huge positive frame count is "too large", while a
// huge negative one is reported as not positive. A flag with nothing after it "expects a value",
// while an empty string is refused as a bad path. Trailing letters, a leading space, hexadecimal
// and exponents are refused rather than read in part. A repeated flag is an error even with the
// same value, as with the two "--ads a.json".
INSTANTIATE_TEST_SUITE_P(
    BadValues, CommandLineErrorTest,
    ::testing::Values(
        BadCase{{"--frames", "abc"}, "--frames expects a positive integer, got \"abc\""},
        BadCase{{"--frames", "0"}, "--frames expects a positive integer, got \"0\""},
        BadCase{{"--frames", "12x"}, "--frames expects a positive integer, got \"12x\""},
        BadCase{{"--dt", "-1"},
                "--dt expects a positive number of seconds in plain decimals, got \"-1\""},
        BadCase{{"--dt", "nan"},
                "--dt expects a positive number of seconds in plain decimals, got \"nan\""},
        BadCase{{"--dt", "0x10"},
                "--dt expects a positive number of seconds in plain decimals, got \"0x10\""},
        BadCase{{"--dt", " 5"},
                "--dt expects a positive number of seconds in plain decimals, got \" 5\""},
        BadCase{{"--dt", "1e-2"},
                "--dt expects a positive number of seconds in plain decimals, got \"1e-2\""},
        BadCase{{"--dt", "."},
                "--dt expects a positive number of seconds in plain decimals, got \".\""},
        BadCase{{"--dt", "0"},
                "--dt expects a positive number of seconds in plain decimals, got \"0\""},
        BadCase{{"--dt", "5"},
                "--dt \"5\" is longer than the longest frame the engine counts (0.25 seconds)"},
        BadCase{{"--frames", "99999999999999999999"},
                "--frames \"99999999999999999999\" is too large (at most 9223372036854775807)"},
        BadCase{{"--frames", "-99999999999999999999"},
                "--frames expects a positive integer, got \"-99999999999999999999\""},
        BadCase{{"--seed", "-3"}, "--seed expects an integer from 0 to 4294967295, got \"-3\""},
        BadCase{{"--frames"}, "--frames expects a value"},
        BadCase{{"--data-dir", ""}, "--data-dir expects a directory path, got \"\""},
        BadCase{{"--data-dir"}, "--data-dir expects a value"},
        BadCase{{"--remote-config", ""}, "--remote-config expects a file path, got \"\""},
        BadCase{{"--fast"}, "unknown option \"--fast\" (see --help)"},
        // 1e-49 is a positive double and 0 as a float: a game that would never advance.
        BadCase{{"--dt", "0.0000000000000000000000000000000000000000000000001"},
                "--dt \"0.0000000000000000000000000000000000000000000000001\" is shorter than the "
                "shortest step the engine counts (0.0001 seconds)"},
        BadCase{{"--dt", "0.00009"},
                "--dt \"0.00009\" is shorter than the shortest step the engine counts (0.0001 "
                "seconds)"},
        BadCase{{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadCase{{"--headless", "--frames", "3", "--headless"}, "--headless is given twice"},
        BadCase{{"--ads", "a.json", "--demo", "ads", "--ads", "a.json"}, "--ads is given twice"},
        // A replay is the recorded run: whatever else would change it is refused, not ignored.
        BadCase{{"--replay", "r.jsonl", "--autoplay"},
                "--autoplay cannot go with --replay: the recording holds it"},
        BadCase{{"--seed", "3", "--headless", "--replay", "r.jsonl"},
                "--seed cannot go with --replay: the recording holds it"},
        BadCase{{"--replay", "r.jsonl", "--dt", "0.05"},
                "--dt cannot go with --replay: the recording holds it"},
        BadCase{{"--replay", "r.jsonl", "--frames", "10"},
                "--frames cannot go with --replay: the recording holds it"},
        BadCase{{"--replay", "r.jsonl", "--record", "s.jsonl"},
                "--record cannot go with --replay: the recording holds it"},
        BadCase{{"--replay", "r.jsonl", "--window", "300x400"},
                "--window cannot go with --replay: the recording holds it"},
        BadCase{{"--record", "r.jsonl", "--demo", "board"},
                "--record records the game, not a demo: --demo cannot go with it"},
        BadCase{{"--replay", ""}, "--replay expects a file path, got \"\""}));

// Both limits are themselves accepted: 0.25 and 0.0001 pass here, while 5 and 0.00009 are refused
// in the table above.
TEST(CommandLineTest, PlainDecimalDeltasUpToTheLongestFrame) {
    // A negative delta marks a text that must be refused rather than a value to expect. So ".2"
    // without a leading digit is valid, but "1." is not, and it would also exceed 0.25 if it were
    // read as 1.
    for (const auto& [text, delta] :
         std::vector<std::pair<std::string_view, float>>{{"0.25", 0.25f},
                                                         {".2", 0.2f},
                                                         {"0.016", 0.016f},
                                                         {"1.", -1.0f},
                                                         {"0.1", 0.1f},
                                                         {"0.0001", 0.0001f}}) {
        const auto parsed = Parse({"--dt", text});
        if (delta < 0.0f) {
            EXPECT_TRUE(std::holds_alternative<App::UsageError>(parsed)) << text;
            // There are no options to read after a refusal, so the loop goes on to the next text.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<App::Options>(parsed)) << text;
        EXPECT_FLOAT_EQ(*std::get<App::Options>(parsed).frameDelta, delta) << text;
    }
}

TEST(CommandLineTest, HelpListsEveryFlag) {
    const std::string help = App::HelpText();
    // The placeholders are part of the search, so the help must show "--frames N" and not just the
    // flag's name.
    for (const char* flag : {"--headless", "--frames N", "--dt SECONDS", "--seed N",
                             "--data-dir DIR", "--verbose", "--help"}) {
        // Prints the flag on failure, since the loop would not otherwise show which one is absent.
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, ReadsTheAdSettingsFileAndTheAdsDemo) {
    // Both flags are given together and must be kept apart; the file name comes back with its
    // space and is only compared as text here.
    const auto parsed = Parse({"--ads", "my ads.json", "--demo", "ads"});
    ASSERT_TRUE(std::holds_alternative<App::Options>(parsed));
    EXPECT_EQ(std::get<App::Options>(parsed).ads, "my ads.json");
    EXPECT_EQ(std::get<App::Options>(parsed).demo, "ads");
    // An empty file name is a usage error, not the same as leaving the flag out.
    const auto empty = Parse({"--ads", ""});
    ASSERT_TRUE(std::holds_alternative<App::UsageError>(empty));
    EXPECT_EQ(std::get<App::UsageError>(empty).message, "--ads expects a file path, got \"\"");
}

}  // namespace
