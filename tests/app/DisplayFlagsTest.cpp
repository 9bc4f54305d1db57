/*
 * Checks how the display flags of the command line are parsed: good values must reach
 * App::Options, and bad ones must come back as App::UsageError with an exact message. Parse hands
 * the words to App::ParseCommandLine, and each parsing test asserts which alternative the variant
 * holds before reading it. The error cases are rows of a table, so a new one needs only another
 * BadCase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

std::variant<App::Options, App::UsageError> Parse(std::vector<std::string_view> arguments) {
    return App::ParseCommandLine(arguments);
}

TEST(DisplayFlagsTest, ReadsWindowScreenshotAndDemo) {
    const auto parsed =
        Parse({"--window", "720x1280", "--screenshot", "shots/a.png", "--demo", "presentation"});
    ASSERT_TRUE(std::holds_alternative<App::Options>(parsed));
    const auto& options = std::get<App::Options>(parsed);
    ASSERT_TRUE(options.window.has_value());
    EXPECT_EQ(options.window->width, 720);
    EXPECT_EQ(options.window->height, 1280);
    EXPECT_EQ(options.screenshot, "shots/a.png");
    EXPECT_EQ(options.demo, "presentation");
}

struct BadCase {
    std::vector<std::string_view> arguments;
    // Compared whole, so a new demo name or a reworded message must be repeated in the table.
    std::string message;
};

class DisplayFlagsErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DisplayFlagsErrorTest, ExplainsTheProblemInOneLine) {
    const auto parsed = Parse(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<App::UsageError>(parsed));
    EXPECT_EQ(std::get<App::UsageError>(parsed).message, GetParam().message);
}

// The sizes fail in different ways: no separator, a zero side, a negative side, a third number and
// a side that is too large. The name ".png" has the ending but nothing before it. In the last row
// each flag is well formed by itself; the combination without --frames is what is refused.
INSTANTIATE_TEST_SUITE_P(
    BadValues, DisplayFlagsErrorTest,
    ::testing::Values(
        BadCase{{"--window", "540"}, "--window expects a size such as 540x960, got \"540\""},
        BadCase{{"--window", "0x960"}, "--window expects a size such as 540x960, got \"0x960\""},
        BadCase{{"--window", "540x-1"}, "--window expects a size such as 540x960, got \"540x-1\""},
        BadCase{{"--window", "540x960x2"},
                "--window expects a size such as 540x960, got \"540x960x2\""},
        BadCase{{"--window", "99999x960"},
                "--window expects a size such as 540x960, got \"99999x960\""},
        BadCase{{"--screenshot", "out.jpg"},
                "--screenshot expects a file name ending in .png, got \"out.jpg\""},
        BadCase{{"--screenshot", ".png"},
                "--screenshot expects a file name ending in .png, got \".png\""},
        BadCase{{"--demo", "level"},
                "--demo expects a demo name (presentation, sound, board, analytics, ads, "
                "leaderboard, reward, continue, win, win:leaderboard, shop, shop:undo, "
                "shop:destroy, shop:upgrade, shop:continue), got \"level\""},
        BadCase{{"--window"}, "--window expects a value"},
        BadCase{{"--headless", "--screenshot", "a.png"},
                "--screenshot with --headless needs --frames N (the frame to capture)"}));

TEST(DisplayFlagsTest, HelpListsThem) {
    const std::string help = App::HelpText();
    for (const char* flag : {"--window WxH", "--screenshot FILE.png", "--demo NAME"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
