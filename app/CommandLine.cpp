#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <span>

namespace App {
namespace {

struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // Stores the value; returns what the flag expects when the value is bad.
    std::function<std::optional<std::string_view>(Options&, std::string_view)> apply;
};

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParsePositiveNumber(std::string_view text) {
    // from_chars for floating point needs a newer library than some toolchains ship.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) ||
        value <= 0.0 || value > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", "", "run without a window, on a virtual clock",
         [](Options& options, std::string_view) -> std::optional<std::string_view> {
             options.headless = true;
             return std::nullopt;
         }},
        {"--frames", "N", "stop after N frames and exit 0",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             const auto frames = ParseWhole<std::int64_t>(value);
             if (!frames || *frames <= 0) {
                 return "a positive integer";
             }
             options.frames = *frames;
             return std::nullopt;
         }},
        {"--dt", "SECONDS", "fixed frame delta (default 1/60 when headless)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             const auto delta = ParsePositiveNumber(value);
             if (!delta) {
                 return "a positive number of seconds";
             }
             options.frameDelta = *delta;
             return std::nullopt;
         }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             const auto seed = ParseWhole<std::uint32_t>(value);
             if (!seed) {
                 return "an integer from 0 to 4294967295";
             }
             options.seed = *seed;
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "where progress is saved (default: $XDG_DATA_HOME/pellucorva)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             if (value.empty()) {
                 return "a directory path";
             }
             options.dataDirectory = std::string(value);
             return std::nullopt;
         }},
        {"--remote-config", "FILE",
         "read the remote configuration from FILE (default: DIR/remote-config.json)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             if (value.empty()) {
                 return "a file path";
             }
             options.remoteConfig = std::string(value);
             return std::nullopt;
         }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             const std::size_t x = value.find('x');
             const auto width = ParseWhole<int>(value.substr(0, x));
             const auto height =
                 x == std::string_view::npos ? std::nullopt : ParseWhole<int>(value.substr(x + 1));
             constexpr int Largest = 16384;
             if (!width || !height || *width <= 0 || *height <= 0 || *width > Largest ||
                 *height > Largest) {
                 return "a size such as 540x960";
             }
             options.window = Options::WindowSize{*width, *height};
             return std::nullopt;
         }},
        {"--screenshot", "FILE.png", "write the last frame to FILE.png (offscreen when headless)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             if (value.size() <= 4 || !value.ends_with(".png")) {
                 return "a file name ending in .png";
             }
             options.screenshot = std::string(value);
             return std::nullopt;
         }},
        {"--demo", "NAME",
         "show a demo scene: presentation, sound, board, analytics, ads, leaderboard, shop "
         "(shop:undo, shop:destroy, shop:upgrade, shop:continue open one at once)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             const auto& names = DemoNames();
             if (std::find(names.begin(), names.end(), value) == names.end()) {
                 return "a demo name (presentation, sound, board, analytics, ads, leaderboard, "
                        "shop)";
             }
             options.demo = std::string(value);
             return std::nullopt;
         }},
        {"--ads", "FILE", "ad settings (default: assets/config/ads.json)",
         [](Options& options, std::string_view value) -> std::optional<std::string_view> {
             if (value.empty()) {
                 return "a file path";
             }
             options.ads = std::string(value);
             return std::nullopt;
         }},
        {"--autoplay", "", "a bot plays through the pointer input, greedily for merges",
         [](Options& options, std::string_view) -> std::optional<std::string_view> {
             options.autoplay = true;
             return std::nullopt;
         }},
        {"--help", "", "show this help",
         [](Options& options, std::string_view) -> std::optional<std::string_view> {
             options.help = true;
             return std::nullopt;
         }},
    };
    return flags;
}

}  // namespace

std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string_view>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const Flag* flag = nullptr;
        for (const auto& candidate : Flags()) {
            if (candidate.name == argument) {
                flag = &candidate;
            }
        }
        if (flag == nullptr) {
            return UsageError{"unknown option \"" + std::string(argument) + "\" (see --help)"};
        }
        std::string_view value;
        if (!flag->valueName.empty()) {
            if (i + 1 == arguments.size()) {
                return UsageError{std::string(argument) + " expects a value"};
            }
            value = arguments[++i];
        }
        if (const auto expected = flag->apply(options, value)) {
            return UsageError{std::string(argument) + " expects " + std::string(*expected) +
                              ", got \"" + std::string(value) + "\""};
        }
    }
    if (options.headless && options.screenshot && !options.frames) {
        return UsageError{"--screenshot with --headless needs --frames N (the frame to capture)"};
    }
    return options;
}

const std::vector<std::string_view>& DemoNames() {
    static const std::vector<std::string_view> names = {
        "presentation", "sound",     "board",        "analytics",    "ads",          "leaderboard",
        "shop",         "shop:undo", "shop:destroy", "shop:upgrade", "shop:continue"};
    return names;
}

std::string HelpText() {
    std::string text = "usage: pellucorva [OPTIONS]\n\nOptions:\n";
    for (const auto& flag : Flags()) {
        // Appended piece by piece: GCC 12 warns falsely about "literal" + string here.
        std::string left(2, ' ');
        left += flag.name;
        if (!flag.valueName.empty()) {
            left += ' ';
            left += flag.valueName;
        }
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(flag.help) + "\n";
    }
    return text;
}

}  // namespace App
