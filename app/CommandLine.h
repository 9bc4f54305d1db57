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
    std::optional<std::int64_t> frames;
    std::optional<float> frameDelta;
    std::optional<std::uint32_t> seed;
};

// A command line that cannot run; message is one line, without the program name.
struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string_view>& arguments);
std::string HelpText();

}  // namespace App
