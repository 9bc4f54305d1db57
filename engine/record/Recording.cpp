/*
 * Turns a recorded run into text and back, one JSON object to a line: a header, then frames in
 * rising order, then one end line. HeaderLine, FrameLine and EndLine each make one line, to be
 * written in that order. Parse walks the lines, hands each to ReadHeader, ReadFrame or ReadEnd,
 * and stops at the first problem, so a caller gets a whole recording or an error. Input goes out
 * through the ToJson overloads and comes back through ReadEntry; the two sides and the name tables
 * between them must change together.
 */
#include "engine/record/Recording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/Quote.h"
#include "engine/core/Time.h"
#include "engine/prefs/Json.h"
#include "engine/resources/RegularFile.h"

namespace Engine::Record {
namespace {

using nlohmann::json;

// ---- names ---------------------------------------------------------------------------------

constexpr std::array<std::string_view, KeyCodeCount> KeyNames = {
    "Backspace", "Return", "Escape", "Tab", "Delete", "Left", "Right", "Up", "Down",
    "Space",     "F12",    "W",      "A",   "S",      "D",    "U",     "M"};
// In this table, as in the other two, a name's place is the value of the enumerator it stands for,
// both when writing and when reading. The order must therefore follow the enum, and a changed
// spelling makes recordings that hold the former one unreadable.
constexpr std::array<std::string_view, 5> PhaseNames = {"began", "moved", "stationary", "ended",
                                                        "canceled"};
constexpr std::array<std::string_view, 4> NoticeNames = {"focused", "unfocused", "paused",
                                                         "resumed"};

// Compares exactly, upper and lower case included. The index is always below N, so callers can
// cast it to the enum behind the table; a value that is no string, or an unknown name, gives
// nullopt.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   const json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == value.get_ref<const std::string&>()) {
            return i;
        }
    }
    return std::nullopt;
}

// ---- writing -------------------------------------------------------------------------------

json Position(Vector2 position) {
    return json::array({position.x, position.y});
}

// The library reads a braced list of pairs that start with a string as an object, so this gives
// one member, as in {"button":[0,true]}. ReadEntry relies on there being exactly one.
json ToJson(const MouseButtonEvent& event) {
    return {{"button", json::array({event.button, event.pressed})}};
}
json ToJson(const MouseMoveEvent& event) {
    return {{"move", Position(event.position)}};
}
// The coordinates lie flat behind the finger and the phase, as in {"touch":[2,"began",10.0,20.0]},
// which is why ReadEntry asks ReadPosition to start at index 2.
json ToJson(const TouchEvent& event) {
    return {
        {"touch", json::array({event.fingerId, PhaseNames[static_cast<std::size_t>(event.phase)],
                               event.position.x, event.position.y})}};
}
json ToJson(const KeyEvent& event) {
    return {{"key", json::array({KeyNames[static_cast<std::size_t>(event.key)], event.pressed})}};
}
json ToJson(const TextInputEvent& event) {
    return {{"text", event.text}};
}
json ToJson(const MouseWheelEvent& event) {
    return {{"wheel", event.delta}};
}
// Each kind of event needs its own overload above. One without it could convert back to InputEvent
// and land in this function again.
json ToJson(const InputEvent& event) {
    return std::visit([](const auto& e) { return ToJson(e); }, event);
}
json ToJson(Runtime::Notice notice) {
    return {{"notice", NoticeNames[static_cast<std::size_t>(notice)]}};
}
json ToJson(const ScreenSize& size) {
    return {{"screen", json::array({size.width, size.height})}};
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminator. The zero padding matters: 255 becomes "00000000000000ff",
    // and ReadChecksum refuses anything shorter.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// ---- reading -------------------------------------------------------------------------------

// Members are checked before they are read, so that no access throws.
const json* Member(const json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Gives a whole number from least to most, both included. A number written with a fraction, even
// 3.0, is refused. `most` must not be negative, since it is compared as unsigned.
std::optional<std::int64_t> Whole(const json& value, std::int64_t least, std::int64_t most) {
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        // Tested before the cast to signed, where 18446744073709551615 would become -1 and could
        // pass as a button or finger number.
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(most)) {
            return std::nullopt;
        }
        number = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (number < least || number > most) {
        return std::nullopt;
    }
    return number;
}

std::optional<float> Real(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Has to precede the cast, because converting a double beyond float's range is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// `from` is the number of members in front of the coordinates, and the array must end right after
// them. A result therefore also vouches that the members before `from` exist.
std::optional<Vector2> ReadPosition(const json& value, std::size_t from) {
    if (!value.is_array() || value.size() != from + 2) {
        return std::nullopt;
    }
    const auto x = Real(value[from]);
    const auto y = Real(value[from + 1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Vector2{*x, *y};
}

constexpr int LargestScreen = 16384;

std::optional<ScreenSize> ReadScreen(const json& value) {
    if (!value.is_array() || value.size() != 2) {
        return std::nullopt;
    }
    // The limits shut out empty and negative sizes and make the casts to int below lossless.
    const auto width = Whole(value[0], 1, LargestScreen);
    const auto height = Whole(value[1], 1, LargestScreen);
    if (!width || !height) {
        return std::nullopt;
    }
    return ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<float> ReadDelta(const json& value) {
    const auto delta = Real(value);
    // The limits come from Time, but the messages in ReadHeader and ReadFrame spell them out as
    // numbers, so a change there has to reach the texts too.
    if (!delta || *delta < Time::MinimumDeltaTime || *delta > Time::MaximumDeltaTime) {
        return std::nullopt;
    }
    return delta;
}

std::optional<bool> ReadPressed(const json& array, std::size_t index) {
    // The order of the tests keeps the access valid: first an array, then two members, then the
    // one at `index`, which must be 0 or 1. Success tells the caller that the other member can be
    // read as well.
    if (!array.is_array() || array.size() != 2 || !array[index].is_boolean()) {
        return std::nullopt;
    }
    return array[index].get<bool>();
}

// The single member's key names the kind and its value is the body. {"key":["W",true]} passes
// ReadPressed with true, IndexOf finds "W" at 11, and that becomes the KeyCode. An unknown kind
// and a malformed body both fall through to the nullopt at the end.
std::optional<Entry> ReadEntry(const json& value) {
    if (!value.is_object() || value.size() != 1) {
        return std::nullopt;
    }
    const std::string& kind = value.begin().key();
    const json& body = value.begin().value();
    constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
    constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
    if (kind == "move") {
        if (const auto position = ReadPosition(body, 0)) {
            return InputEvent(MouseMoveEvent{*position});
        }
    } else if (kind == "button") {
        const auto pressed = ReadPressed(body, 1);
        if (pressed) {
            if (const auto button = Whole(body[0], IntMin, IntMax)) {
                return InputEvent(MouseButtonEvent{static_cast<int>(*button), *pressed});
            }
        }
    } else if (kind == "key") {
        const auto pressed = ReadPressed(body, 1);
        if (pressed) {
            if (const auto key = IndexOf(KeyNames, body[0])) {
                return InputEvent(KeyEvent{static_cast<KeyCode>(*key), *pressed});
            }
        }
    } else if (kind == "touch") {
        const auto position = ReadPosition(body, 2);
        if (position) {
            // Indexing 0 and 1 is valid because ReadPosition accepted an array of exactly four.
            const auto finger = Whole(body[0], IntMin, IntMax);
            const auto phase = IndexOf(PhaseNames, body[1]);
            if (finger && phase) {
                return InputEvent(TouchEvent{static_cast<int>(*finger),
                                             static_cast<TouchPhase>(*phase), *position});
            }
        }
    } else if (kind == "text") {
        if (body.is_string()) {
            return InputEvent(TextInputEvent{body.get<std::string>()});
        }
    } else if (kind == "wheel") {
        if (const auto delta = Real(body)) {
            return InputEvent(MouseWheelEvent{*delta});
        }
    } else if (kind == "notice") {
        if (const auto notice = IndexOf(NoticeNames, body)) {
            return Entry(static_cast<Runtime::Notice>(*notice));
        }
    } else if (kind == "screen") {
        if (const auto size = ReadScreen(body)) {
            return Entry(*size);
        }
    }
    return std::nullopt;
}

// Takes only the form that Hex writes: sixteen digits, with letters in lower case.
std::optional<std::uint64_t> ReadChecksum(const json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 16) {
        return std::nullopt;
    }
    std::uint64_t checksum = 0;
    for (const char c : value.get_ref<const std::string&>()) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit shifts in four bits, so "ff" at the end gives 15 and then 15 * 16 + 15 = 255.
        // Sixteen digits fill the 64 bits exactly and none is lost.
        checksum = checksum << 4 | static_cast<std::uint64_t>(digit);
    }
    return checksum;
}

using Problem = std::optional<std::string>;

// Fills the header member by member and returns the first problem, or nullopt when all is well.
// After a problem the header is only partly filled, and Parse discards it. Members with other
// names are ignored here, unlike in ReadFrame.
Problem ReadHeader(const json& line, Header& header) {
    const json* version = Member(line, "version");
    if (version == nullptr) {
        return "the first line is no recording's header (it has no \"version\")";
    }
    // Settled before any other member, so a recording of another version is named as such instead
    // of failing on a field that it may hold in another form.
    if (!version->is_number_integer() || version->get<std::int64_t>() != Version) {
        return "it is a recording of version " + version->dump() + "; this build replays version " +
               std::to_string(Version);
    }
    const json* seed = Member(line, "seed");
    const auto seedValue =
        seed ? Whole(*seed, 0, std::numeric_limits<std::uint32_t>::max()) : std::nullopt;
    if (!seedValue) {
        return "the header's \"seed\" is not a number from 0 to 4294967295";
    }
    header.seed = static_cast<std::uint32_t>(*seedValue);
    const json* delta = Member(line, "dt");
    // The member must be there even when there is no fixed delta. Null says that each frame brings
    // its own, which Parse verifies once all lines are read.
    if (delta == nullptr || !(delta->is_null() || ReadDelta(*delta))) {
        return "the header's \"dt\" is neither null nor a frame delta from 0.0001 to 0.25";
    }
    header.delta = delta->is_null() ? std::nullopt : ReadDelta(*delta);
    const json* screen = Member(line, "screen");
    const auto size = screen ? ReadScreen(*screen) : std::nullopt;
    if (!size) {
        return "the header's \"screen\" is not a size such as [540,960]";
    }
    header.screen = *size;
    const json* start = Member(line, "start");
    const auto date =
        start && start->is_string() ? DateTime::Parse(start->get<std::string>()) : std::nullopt;
    if (!date) {
        return "the header's \"start\" is not a date and time";
    }
    header.start = *date;
    const json* prefs = Member(line, "prefs");
    if (prefs == nullptr || !prefs->is_object()) {
        return "the header's \"prefs\" is not an object";
    }
    // Turned back into text so that the preference file's own decoder checks it, under the same
    // rules as a file on disk.
    auto decoded = PreferenceFile::Decode(prefs->dump());
    const auto* contents = std::get_if<PreferenceFile::Contents>(&decoded);
    if (contents == nullptr) {
        return "the header's \"prefs\": " + std::get<PreferenceFile::Problem>(decoded).message;
    }
    // Damage that a preference file survives is an error here: a run replayed without some of its
    // starting values could take another course than the recorded one.
    if (!contents->damage.empty()) {
        return "the header's \"prefs\": " + contents->damage.front();
    }
    header.prefs = contents->values;
    const json* settings = Member(line, "settings");
    if (settings == nullptr || !settings->is_object()) {
        return "the header's \"settings\" is not an object";
    }
    header.settings = *settings;
    return std::nullopt;
}

Problem ReadFrame(const json& line, std::int64_t previous, Frame& frame) {
    const json* given = Member(line, "f");
    // Numbers must rise but may leave gaps: after frame 7, both 8 and 12 are accepted and 7 is
    // not. Parse passes 0 before the first frame, so the lowest number is 1.
    const auto number = given
                            ? Whole(*given, previous + 1, std::numeric_limits<std::int64_t>::max())
                            : std::nullopt;
    if (!number) {
        return "\"f\" is not a frame after " + std::to_string(previous);
    }
    frame.number = *number;
    // Goes through all members instead of looking up the known ones, so that an unknown or
    // misspelled one is reported and not dropped.
    for (const auto& [key, value] : line.items()) {
        if (key == "f") {
            continue;
        }
        if (key == "dt") {
            frame.delta = ReadDelta(value);
            if (!frame.delta) {
                return "\"dt\" is not a frame delta from 0.0001 to 0.25";
            }
        } else if (key == "in") {
            // FrameLine leaves "in" out when there is no input, so an empty list is not something
            // it wrote.
            if (!value.is_array() || value.empty()) {
                return "\"in\" is not a list of input";
            }
            for (const auto& item : value) {
                // Entries keep the order of the list, and one that cannot be read fails the whole
                // frame, since a replay without it would differ from the run.
                auto entry = ReadEntry(item);
                if (!entry) {
                    return "\"in\" holds " + Json::Dump(item).substr(0, 60) + ", which is no input";
                }
                frame.entries.push_back(std::move(*entry));
            }
        } else if (key == "check") {
            frame.checksum = ReadChecksum(value);
            if (!frame.checksum) {
                return "\"check\" is not 16 hexadecimal digits";
            }
        } else {
            return Quote(key) + " is no part of a frame";
        }
    }
    return std::nullopt;
}

Problem ReadEnd(const json& line, std::int64_t last, End& end) {
    // A run is at least one frame long and cannot end before its last frame line. With a last line
    // for frame 120 the count may be 120 or more, as later frames need no line of their own when
    // the header has a delta.
    const std::int64_t least = std::max<std::int64_t>(last, 1);
    const json* given = Member(line, "end");
    const auto frames =
        given ? Whole(*given, least, std::numeric_limits<std::int64_t>::max()) : std::nullopt;
    if (!frames) {
        return "\"end\" is not a frame count of at least " + std::to_string(least);
    }
    const json* exit = Member(line, "exit");
    // Both members were found, so a size of two proves that there are no others.
    if (exit == nullptr || !exit->is_string() || line.size() != 2) {
        return "the end line is not {\"end\":FRAMES,\"exit\":\"...\"}";
    }
    end = {*frames, exit->get<std::string>()};
    return std::nullopt;
}

std::string AtLine(std::size_t number, const std::string& problem) {
    return "line " + std::to_string(number) + ": " + problem;
}

}  // namespace

std::string HeaderLine(const Header& header) {
    // The version leads, so that a reader of any version finds it first.
    nlohmann::ordered_json line;
    line["version"] = Version;
    line["seed"] = header.seed;
    // Null is written out, not left away, because ReadHeader insists on the member.
    line["dt"] = header.delta ? json(*header.delta) : json(nullptr);
    line["screen"] = json::array({header.screen.width, header.screen.height});
    line["start"] = header.start.ToString();
    // Encode's text has line breaks, which a format of one object per line cannot take. Parsed
    // again, it becomes an object nested in this line.
    line["prefs"] = json::parse(PreferenceFile::Encode(header.prefs));
    line["settings"] = header.settings;
    return Json::Dump(line);
}

// Parts the frame does not have are left out, so a frame that carries only its number becomes
// {"f":5}.
std::string FrameLine(const Frame& frame) {
    json line = {{"f", frame.number}};
    if (frame.delta) {
        line["dt"] = *frame.delta;
    }
    if (!frame.entries.empty()) {
        json entries = json::array();
        for (const auto& entry : frame.entries) {
            // For input events this picks the InputEvent overload, which visits once more to reach
            // the event itself; notices and screen sizes have overloads of their own.
            entries.push_back(std::visit([](const auto& e) { return ToJson(e); }, entry));
        }
        line["in"] = std::move(entries);
    }
    if (frame.checksum) {
        line["check"] = Hex(*frame.checksum);
    }
    return Json::Dump(line);
}

std::string EndLine(const End& end) {
    return Json::Dump(json{{"end", end.frames}, {"exit", end.exitLine}});
}

// Line numbers in the errors count from 1. The two flags allow one header, first, and one end
// line, last; what concerns the run as a whole is checked after the loop.
std::variant<Recording, ReadError> Parse(std::string_view text) {
    Recording recording;
    bool hasHeader = false;
    bool hasEnd = false;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t newline = text.find('\n');
        // The last line needs its line break too, which is how a file cut off in the middle of a
        // line is noticed.
        if (newline == std::string_view::npos) {
            return ReadError{AtLine(number, "the file ends inside a line (cut short?)")};
        }
        const std::string_view row = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (hasEnd) {
            return ReadError{AtLine(number, "there is more after the end line")};
        }
        auto parsed = Json::Parse(row);
        if (const auto* error = std::get_if<Json::ParseError>(&parsed)) {
            return ReadError{AtLine(number, "not JSON: " + error->message)};
        }
        const json& line = std::get<json>(parsed);
        if (!line.is_object()) {
            return ReadError{AtLine(number, "not a JSON object")};
        }
        Problem problem;
        if (!hasHeader) {
            problem = ReadHeader(line, recording.header);
            // Set even when the header was bad, which does no harm because the problem returns
            // below.
            hasHeader = true;
        } else if (line.contains("end")) {
            const std::int64_t last = recording.frames.empty() ? 0 : recording.frames.back().number;
            problem = ReadEnd(line, last, recording.end);
            hasEnd = true;
        } else if (line.contains("f")) {
            // Read before emplace_back, after which back() would be the new, still empty frame.
            const std::int64_t previous =
                recording.frames.empty() ? 0 : recording.frames.back().number;
            problem = ReadFrame(line, previous, recording.frames.emplace_back());
        } else {
            problem = "neither a frame (\"f\") nor the end (\"end\")";
        }
        if (problem) {
            return ReadError{AtLine(number, *problem)};
        }
    }
    // A bad first line has already returned its error, so this is reached only when there was no
    // line at all.
    if (!hasHeader) {
        return ReadError{"the file is empty"};
    }
    if (!hasEnd) {
        return ReadError{"the file has no end line (the recorded run did not finish?)"};
    }
    if (!recording.header.delta) {
        // Without a fixed delta, each of the frames carries its own.
        std::int64_t expected = 1;
        // Numbers must run 1, 2, 3 without a gap here. With frames 1, 2 and 4, the third round
        // expects 3, meets 4, and reports frame 3.
        for (const auto& frame : recording.frames) {
            if (frame.number != expected || !frame.delta) {
                return ReadError{"frame " + std::to_string(expected) +
                                 " has no delta, and the header gives none"};
            }
            ++expected;
        }
        // After the loop `expected` is one past the last frame. Three frames leave it at 4: an end
        // of 3 passes, while an end of 5 reports frame 4.
        if (expected <= recording.end.frames) {
            return ReadError{"frame " + std::to_string(expected) +
                             " has no delta, and the header gives none"};
        }
    }
    return recording;
}

// Reads the whole file into memory, up to MaxFileSize, before parsing. A failed read comes back as
// the same error type as bad content, but without a line number.
std::variant<Recording, ReadError> ReadFile(const std::filesystem::path& file) {
    const auto text = RegularFile::Read(file, MaxFileSize);
    if (const auto* problem = std::get_if<RegularFile::Problem>(&text)) {
        return ReadError{problem->message};
    }
    return Parse(std::get<std::string>(text));
}

}  // namespace Engine::Record
