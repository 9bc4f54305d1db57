/*
 * Declares what a command line can ask for and the functions that read it and describe it. The
 * fields start at the values of a run without flags, and Session::Prepare later overwrites some of
 * them for a replay.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    bool verbose = false;
    bool reducedMotion = false;
    // An empty optional means that the flag was not given, which leaves the default to the code
    // that uses the field.
    std::optional<std::int64_t> frames;
    std::optional<float> frameDelta;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> remoteConfig;
    struct WindowSize {
        int width = 540;
        int height = 960;
    };
    std::optional<WindowSize> window;
    std::optional<std::string> screenshot;
    std::optional<std::string> demo;
    std::optional<std::string> ads;
    std::optional<std::string> record;
    std::optional<std::string> replay;
};

// A command line that cannot run; message is one line, without the program name.
struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string_view>& arguments);
std::string HelpText();

}  // namespace App
