/*
 * Turns the program's arguments into an Options value or a one-line usage error, and builds the
 * help text. Both work from one static table, in which each entry holds a flag's name, its help
 * and a function that checks the value and stores it. ParseCommandLine looks each argument up
 * there, hands the value to that function and stops at the first problem; rules that involve
 * several flags are checked once the loop has seen them all. The small parsers above the table are
 * stricter than the library calls they wrap, as the whole text has to match.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <variant>

#include "demos/Demos.h"
#include "engine/core/Time.h"

namespace App {
namespace {

// One row of the table. The three views own nothing, so their text has to live as long as the
// table: string literals do, and so does the static string behind DemoHelp.
struct Flag {
    std::string_view name;
    // Decides how many arguments the flag takes: ParseCommandLine reads a following argument only
    // when this is not empty, and HelpText prints it after the name.
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // Stores the value; returns what is wrong with a bad value, to follow the flag's name.
    std::function<std::optional<std::string>(Options&, std::string_view)> apply;
};

// A whole number in plain decimal digits, or why not.
enum class WholeProblem { NotANumber, TooLarge };

// Accepts the text only when from_chars consumes all of it, so "12a", " 12" and "+12" are
// NotANumber. A minus sign is read for signed types only.
template <class T>
std::variant<T, WholeProblem> ParseWhole(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars moves ptr past all the digits even when the number does not fit, so ptr == end
    // tells a pure number from one with a tail. For a 64-bit T, "9223372036854775808" is TooLarge,
    // while the same digits followed by "x", or a negative number out of range, are NotANumber.
    // Empty text gives another error code, so front() is not reached for it.
    if (error == std::errc::result_out_of_range && ptr == end && text.front() != '-') {
        return WholeProblem::TooLarge;
    }
    if (error != std::errc{} || ptr != end || text.empty()) {
        return WholeProblem::NotANumber;
    }
    return value;
}

// For callers that give one message for every kind of bad number: "4294967296" as a 32-bit seed
// and "abc" both come back as nullopt.
template <class T>
std::optional<T> WholeOrNone(std::string_view text) {
    const auto parsed = ParseWhole<T>(text);
    const auto* value = std::get_if<T>(&parsed);
    return value ? std::optional<T>(*value) : std::nullopt;
}

// Digits with an optional fraction ("2", "0.05", ".5"): no sign, exponent, hex or spaces.
bool IsPlainDecimal(std::string_view text) {
    // Only the first point splits the text. In "1.2.3" the fraction is "2.3", whose point is not a
    // digit, so it is refused. Without a point, npos makes the whole text the integer part.
    const std::size_t point = text.find('.');
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // all_of is true for an empty range, which lets "2." and ".5" through; the last condition is
    // what refuses "" and ".".
    return digits(whole) && digits(fraction) && !(whole.empty() && fraction.empty());
}

// The syntax check has to come first, because strtod alone would also take "1e3", "0x10", "inf",
// leading spaces and a numeric start such as "5abc".
std::optional<float> ParsePositiveNumber(std::string_view text) {
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    // from_chars for floating point needs a newer library than some toolchains ship.
    const std::string copy(text);
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy. A
    // number too large for a double comes back as infinity and is refused, as are zero and values
    // above the float range.
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value) || value <= 0.0 || value > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Builds the end of an error sentence; ParseCommandLine puts the flag in front, giving for
// example: --frames expects a positive integer, got "0".
std::string Expects(std::string_view what, std::string_view value) {
    return "expects " + std::string(what) + ", got \"" + std::string(value) + "\"";
}

// The help's line for --demo, from the demos' own list: kept for the program's life, as the
// flag table holds only a view of it.
std::string_view DemoHelp() {
    static const std::string help = "show a demo scene in place of the game: " + Demos::Names();
    return help;
}

// Built on the first call and constant afterwards. ParseCommandLine compares the addresses of
// entries, which works because every call returns the same vector. The order here is the order of
// the help.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", "", "run without a window, on a virtual clock",
         [](Options& options, std::string_view) -> std::optional<std::string> {
             options.headless = true;
             return std::nullopt;
         }},
        {"--frames", "N", "stop after N frames and exit 0",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             const auto frames = ParseWhole<std::int64_t>(value);
             const auto* count = std::get_if<std::int64_t>(&frames);
             // A null count means the variant holds a WholeProblem, so std::get cannot throw here.
             // Only a number too large gets this message; "abc", "0" and "-5" fall through to the
             // next check.
             if (count == nullptr && std::get<WholeProblem>(frames) == WholeProblem::TooLarge) {
                 return "\"" + std::string(value) + "\" is too large (at most " +
                        std::to_string(std::numeric_limits<std::int64_t>::max()) + ")";
             }
             if (count == nullptr || *count <= 0) {
                 return Expects("a positive integer", value);
             }
             options.frames = *count;
             return std::nullopt;
         }},
        {"--dt", "SECONDS", "fixed frame delta, at most 0.25 (default 1/60 when headless)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             const auto delta = ParsePositiveNumber(value);
             if (!delta) {
                 return Expects("a positive number of seconds in plain decimals", value);
             }
             // A delta equal to either limit passes. The limits quoted in the two messages are
             // plain text, so they have to be changed together with the engine's constants.
             if (*delta > Engine::Time::MaximumDeltaTime) {
                 return "\"" + std::string(value) +
                        "\" is longer than the longest frame the engine counts (0.25 seconds)";
             }
             if (*delta < Engine::Time::MinimumDeltaTime) {
                 return "\"" + std::string(value) +
                        "\" is shorter than the shortest step the engine counts (0.0001 seconds)";
             }
             options.frameDelta = *delta;
             return std::nullopt;
         }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             const auto seed = WholeOrNone<std::uint32_t>(value);
             if (!seed) {
                 return Expects("an integer from 0 to 4294967295", value);
             }
             options.seed = *seed;
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "where progress is saved (default: $XDG_DATA_HOME/pellucorva)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return Expects("a directory path", value);
             }
             options.dataDirectory = std::string(value);
             return std::nullopt;
         }},
        {"--remote-config", "FILE",
         "read the remote configuration from FILE (default: DIR/remote-config.json)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return Expects("a file path", value);
             }
             options.remoteConfig = std::string(value);
             return std::nullopt;
         }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             // "540x960" splits at index 3 into "540" and "960". Without an "x" the height is
             // nullopt, and in "1x2x3" the height text "2x3" is no whole number, so both are
             // refused.
             const std::size_t x = value.find('x');
             const auto width = WholeOrNone<int>(value.substr(0, x));
             const auto height =
                 x == std::string_view::npos ? std::nullopt : WholeOrNone<int>(value.substr(x + 1));
             // The limit holds for each side and is inclusive: 16384x16384 is accepted, 16385x1 is
             // not.
             constexpr int Largest = 16384;
             if (!width || !height || *width <= 0 || *height <= 0 || *width > Largest ||
                 *height > Largest) {
                 return Expects("a size such as 540x960", value);
             }
             options.window = Options::WindowSize{*width, *height};
             return std::nullopt;
         }},
        {"--screenshot", "FILE.png", "write the last frame to FILE.png (offscreen when headless)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             // The size check refuses a bare ".png", which has no name before the ending. The
             // comparison is case-sensitive, so "a.PNG" is refused too.
             if (value.size() <= 4 || !value.ends_with(".png")) {
                 return Expects("a file name ending in .png", value);
             }
             options.screenshot = std::string(value);
             return std::nullopt;
         }},
        {"--demo", "NAME", DemoHelp(),
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (Demos::Find(value) == nullptr) {
                 return Expects("a demo name (" + Demos::Names() + ")", value);
             }
             options.demo = std::string(value);
             return std::nullopt;
         }},
        {"--ads", "FILE", "ad settings (default: assets/config/ads.json)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return Expects("a file path", value);
             }
             options.ads = std::string(value);
             return std::nullopt;
         }},
        {"--record", "FILE",
         "write the run to FILE as JSON lines: its seed, delta, settings and input",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return Expects("a file path", value);
             }
             options.record = std::string(value);
             return std::nullopt;
         }},
        {"--replay", "FILE",
         "play the run recorded in FILE back, checking that it goes as it went (exit 3 if not)",
         [](Options& options, std::string_view value) -> std::optional<std::string> {
             if (value.empty()) {
                 return Expects("a file path", value);
             }
             options.replay = std::string(value);
             return std::nullopt;
         }},
        {"--autoplay", "", "a bot plays through the pointer input, greedily for merges",
         [](Options& options, std::string_view) -> std::optional<std::string> {
             options.autoplay = true;
             return std::nullopt;
         }},
        {"--reduced-motion", "",
         "keep the scenery still (saved: later runs keep it until the setting is cleared)",
         [](Options& options, std::string_view) -> std::optional<std::string> {
             options.reducedMotion = true;
             return std::nullopt;
         }},
        {"--verbose", "", "also write debug lines to standard error",
         [](Options& options, std::string_view) -> std::optional<std::string> {
             options.verbose = true;
             return std::nullopt;
         }},
        {"--help", "", "show this help",
         [](Options& options, std::string_view) -> std::optional<std::string> {
             options.help = true;
             return std::nullopt;
         }},
    };
    return flags;
}

}  // namespace

// Expects the arguments without the program's name, since an element that is not a flag or a
// flag's value is an error. The views need to last only for this call, as the table's functions
// copy what they keep. --help merely sets its field: the other arguments are still checked.
std::variant<Options, UsageError> ParseCommandLine(const std::vector<std::string_view>& arguments) {
    Options options;
    // The flags seen so far, as pointers into the table. They serve the check for duplicates,
    // which refuses even "--seed 1 --seed 1", and the check of what may go with --replay.
    std::vector<const Flag*> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const Flag* flag = nullptr;
        // The name has to match in full, so "--frames=10" is an unknown option; the value is a
        // separate argument.
        for (const auto& candidate : Flags()) {
            if (candidate.name == argument) {
                flag = &candidate;
            }
        }
        if (flag == nullptr) {
            return UsageError{"unknown option \"" + std::string(argument) + "\" (see --help)"};
        }
        // The later one winning would hide a typo in a long command line.
        if (std::find(given.begin(), given.end(), flag) != given.end()) {
            return UsageError{std::string(argument) + " is given twice"};
        }
        given.push_back(flag);
        std::string_view value;
        if (!flag->valueName.empty()) {
            if (i + 1 == arguments.size()) {
                return UsageError{std::string(argument) + " expects a value"};
            }
            // Takes the next argument whatever it looks like and moves the loop past it: in "--ads
            // --verbose" the file name is "--verbose".
            value = arguments[++i];
        }
        // An optional with a value means failure here; nullopt means the value was stored.
        if (const auto problem = flag->apply(options, value)) {
            return UsageError{std::string(argument) + " " + *problem};
        }
    }
    // Looks at the flags given, not at the fields of Options, so switches and values are tested
    // alike. A new flag whose setting comes from the recording has to be added to this list, or it
    // would be accepted beside --replay.
    if (options.replay) {
        // The recording holds these; a second source would make it another run.
        for (const std::string_view taken :
             {"--record", "--autoplay", "--seed", "--dt", "--frames", "--ads", "--remote-config",
              "--window", "--demo", "--reduced-motion"}) {
            const auto same = [taken](const Flag* flag) { return flag->name == taken; };
            if (std::any_of(given.begin(), given.end(), same)) {
                return UsageError{std::string(taken) +
                                  " cannot go with --replay: the recording holds it"};
            }
        }
        // Returning here skips the --screenshot check below: a replay cannot be given --frames,
        // and Session::Prepare fills in the count from the recording.
        return options;
    }
    if (options.record && options.demo) {
        return UsageError{"--record records the game, not a demo: --demo cannot go with it"};
    }
    // Without a window the run has to be told which frame is its last; with one, --frames may be
    // left out.
    if (options.headless && options.screenshot && !options.frames) {
        return UsageError{"--screenshot with --headless needs --frames N (the frame to capture)"};
    }
    return options;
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
        // Pads the left column to 22 characters but keeps at least two spaces. "  --headless" has
        // 12 characters and grows to 22; "  --screenshot FILE.png" has 23 and grows to 25, so its
        // help starts further right.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(flag.help) + "\n";
    }
    return text;
}

}  // namespace App
