/*
 * Turns the preference map into JSON text and back, and carries that text to and from disk so that
 * no half-written file appears under the real name. Encode and Decode work on text alone; Read
 * puts a size-limited file read in front of Decode and sorts the outcome into a status.
 * WriteAtomically goes the other way through a temporary whose name holds the process id, and
 * RemoveLeftovers later recognises that name. KeepAside and KeepCopy share one naming scheme for
 * damaged files: the first moves the file, the second writes bytes that the caller still holds.
 */
#include "engine/prefs/detail/PreferenceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/prefs/Json.h"
#include "engine/resources/RegularFile.h"

namespace Engine::PreferenceFile {
namespace {

// Encode writes this number and Decode accepts no other, so raising it turns the files already on
// disk into a Problem unless Decode learns to read both.
constexpr int Version = 1;

// Copied into a string at once, because a later strerror call may overwrite the buffer it returns.
std::string SystemError(int error) {
    return std::strerror(error);
}

nlohmann::ordered_json FloatToJson(float value) {
    // JSON has no NaN or infinities; they travel as text.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Widening to double is exact, so narrowing in FloatFromJson gives the same float back: 0.1f
    // travels as 0.10000000149011612.
    return static_cast<double>(value);
}

// Accepts JSON integers as well as fractions, so a hand-written 1 reads as 1.0f, and the three
// texts that FloatToJson writes, in exactly that spelling. Anything else gives nullopt, which
// Decode reports as damage.
std::optional<float> FloatFromJson(const nlohmann::json& json) {
    if (json.is_number()) {
        const double value = json.get<double>();
        // Checked while still a double, since converting a value outside float's range is
        // undefined: 1e39 is refused here.
        if (std::abs(value) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(value);
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> IntFromJson(const nlohmann::json& json) {
    // The library calls unsigned numbers integers too, so this test has to come first. Compared as
    // unsigned, 18446744073709551615 is refused; read as signed it would turn into -1 and pass.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(value);
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
    }
    return std::nullopt;
}

// Leaves errno as write set it when it returns false, and the callers build their message from it.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than it was offered. If 4 of 10 went out, the next round
        // offers the remaining 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string Encode(const PreferenceValues& values) {
    // Written piece by piece: a JSON object type would look every key up again on insertion.
    std::string sections[3];
    for (const auto& [key, value] : values) {
        // The variant's index picks the section, so the order int, float, string in
        // PreferenceValue must match Names below.
        std::string& section = sections[value.index()];
        // An empty section means that this is its first member, which gets no comma before it;
        // that way none is left trailing at the end.
        section += section.empty() ? "\n\t\t" : ",\n\t\t";
        // Keys go through the JSON writer as well, because a quote or a line break in a key needs
        // escaping.
        section += Json::Dump(nlohmann::ordered_json(key));
        section += ": ";
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            section += std::to_string(*number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            section += Json::Dump(FloatToJson(*real));
        } else {
            section += Json::Dump(nlohmann::ordered_json(std::get<std::string>(value)));
        }
    }
    constexpr std::string_view Names[3] = {"ints", "floats", "strings"};
    std::string text = "{\n\t\"version\": " + std::to_string(Version);
    for (std::size_t i = 0; i < 3; ++i) {
        text += ",\n\t\"" + std::string(Names[i]) + "\": {";
        // A kind without values still gets its section, written as {}.
        if (!sections[i].empty()) {
            text += sections[i] + "\n\t";
        }
        text += "}";
    }
    return text + "\n}\n";
}

// Two grades of failure: a document that is unusable as a whole returns a Problem, while a single
// bad section or value adds a line to the damage and the loop goes on with the rest.
std::variant<Contents, Problem> Decode(std::string_view text) {
    auto parsed = Json::ParseMending(text);
    if (const auto* error = std::get_if<Json::ParseError>(&parsed)) {
        return Problem{error->message};
    }
    const auto& [document, mends] = std::get<Json::Mended>(parsed);
    if (!document.is_object()) {
        return Problem{"the top level is not a JSON object"};
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        return Problem{"no version number"};
    }
    if (*version != Version) {
        return Problem{"version " + version->dump() + ", this build reads version " +
                       std::to_string(Version)};
    }
    Contents contents;
    // The mended strings are loaded like the others; the damage line is what tells the caller that
    // they differ from the bytes in the file.
    if (mends > 0) {
        contents.damage.push_back(
            std::to_string(mends) +
            (mends == 1 ? " character in its strings was" : " characters in its strings were") +
            " not text; each became U+FFFD");
    }
    // The order matters when one key stands in two sections: with "hp" as 5 in ints and 5.5 in
    // floats, the integer 5 is kept.
    for (const std::string_view section : {"ints", "floats", "strings"}) {
        const auto found = document.find(section);
        // An absent section is not damage; a document with only a version decodes to no values at
        // all.
        if (found == document.end()) {
            continue;
        }
        if (!found->is_object()) {
            contents.damage.push_back("\"" + std::string(section) +
                                      "\" is not an object; none of its values is read");
            continue;
        }
        for (const auto& [key, json] : found->items()) {
            std::optional<PreferenceValue> value;
            std::string_view expected;
            if (section == "ints") {
                value = IntFromJson(json);
                expected = "a 32-bit integer";
            } else if (section == "floats") {
                value = FloatFromJson(json);
                expected = "a 32-bit float";
            } else if (json.is_string()) {
                value = json.get<std::string>();
            } else {
                expected = "a string";
            }
            // Still empty when the member has the wrong type or is out of range. The message
            // quotes at most 40 bytes of it, so a huge member cannot flood the log line.
            if (!value) {
                contents.damage.push_back("\"" + std::string(section) + "\" member \"" + key +
                                          "\" is " + Json::Dump(json).substr(0, 40) +
                                          ", expected " + std::string(expected));
            } else if (!contents.values.emplace(key, std::move(*value)).second) {
                contents.damage.push_back("key \"" + key + "\" is stored twice; the first is read");
            }
        }
    }
    return contents;
}

ReadResult Read(const std::filesystem::path& file) {
    ReadResult result;
    auto read = RegularFile::Read(file, MaxSize);
    if (auto* problem = std::get_if<RegularFile::Problem>(&read)) {
        using RegularFile::Failure;
        // The result still has its initial status here, which is Missing.
        if (problem->failure == Failure::Missing) {
            return result;
        }
        // Unreadable is no proof of damage; anything else in the file's place is not ours.
        result.status =
            problem->failure == Failure::Unreadable ? ReadStatus::Unreadable : ReadStatus::Damaged;
        result.problem = std::move(problem->message);
        return result;
    }
    auto& text = std::get<std::string>(read);
    // Assumed damaged until Decode succeeds, so the early return below already carries the right
    // status.
    result.status = ReadStatus::Damaged;
    auto decoded = Decode(text);
    if (auto* problem = std::get_if<Problem>(&decoded)) {
        result.problem = std::move(problem->message);
        return result;
    }
    auto& contents = std::get<Contents>(decoded);
    result.status = ReadStatus::Loaded;
    result.values = std::move(contents.values);
    result.damage = std::move(contents.damage);
    // Decode is done with its view of the text and Contents owns its strings, so the bytes can be
    // moved out now.
    result.text = std::move(text);
    return result;
}

std::string TooLarge(std::uint64_t size) {
    // The shift turns bytes into MiB, 8388608 into 8, which is exact only while MaxSize is a whole
    // number of MiB.
    return std::to_string(size) + " bytes, more than the " + std::to_string(MaxSize >> 20) +
           " MiB a preference file may hold";
}

std::filesystem::path TemporaryFor(const std::filesystem::path& file, long pid) {
    std::filesystem::path temporary = file;
    // += lengthens the file name instead of adding a path component: prefs.json with process 1234
    // gives prefs.json.tmp.1234. Staying in the same directory keeps the later rename within one
    // file system.
    temporary += std::string(TemporarySuffix) + "." + std::to_string(pid);
    return temporary;
}

std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           std::string_view contents) {
    // Refused before a temporary exists, so there is nothing to clean up.
    if (contents.size() > MaxSize) {
        return "the preferences take " + TooLarge(contents.size());
    }
    // One temporary per process: two runs sharing a data directory never rename each other's.
    const std::filesystem::path temporary = TemporaryFor(file, ::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + temporary.string() + ": " + SystemError(errno);
    }
    std::optional<std::string> failure;
    // The data must reach the disk before the rename. Otherwise a power loss could leave the new
    // name on a file whose contents were not yet stored.
    if (!WriteAll(fd, contents)) {
        failure = "cannot write " + temporary.string() + ": " + SystemError(errno);
    } else if (::fsync(fd) != 0) {
        failure = "cannot sync " + temporary.string() + ": " + SystemError(errno);
    }
    // Closes after a failed write too, so the descriptor is not leaked, but the first failure is
    // the one reported.
    if (::close(fd) != 0 && !failure) {
        failure = "cannot close " + temporary.string() + ": " + SystemError(errno);
    }
    if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = "cannot rename " + temporary.string() + " to " + file.filename().string() + ": " +
                  SystemError(errno);
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename itself is durable only once the directory is synced.
    const auto directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) {
        return "cannot open " + directory.string() + " to sync it: " + SystemError(errno);
    }
    if (::fsync(directoryFd) != 0) {
        failure = "cannot sync " + directory.string() + ": " + SystemError(errno);
    }
    ::close(directoryFd);
    return failure;
}

std::size_t RemoveLeftovers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(TemporarySuffix) + ".";
    std::error_code error;
    std::size_t removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // One to nine digits may follow the prefix. Nine always fit a 32-bit process id, as
        // 999999999 is below 2147483647.
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.size() - prefix.size() > 9) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        // Digits only, because stol throws on text it cannot convert: a name ending in ".tmp.old"
        // is left alone.
        if (!std::all_of(digits.begin(), digits.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        // Signal 0 delivers nothing and only asks whether the process exists. Of the possible
        // errors ESRCH alone proves that it does not; EPERM, for one, means a process of another
        // user.
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
        // A writer that still runs (or a process that took its number) may be writing it now.
        if (pid == ::getpid() || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

namespace {

// The names run from ".damaged" over ".damaged-2" to ".damaged-9". Once all are taken, both
// functions below give up rather than replace an older copy.
constexpr int MaxCopies = 9;

std::filesystem::path CopyName(const std::filesystem::path& file, int copy) {
    std::filesystem::path target = file;
    target += DamagedSuffix;
    if (copy > 1) {
        target += "-" + std::to_string(copy);
    }
    return target;
}

Problem NoFreeName() {
    return Problem{"there are already " + std::to_string(MaxCopies) + " damaged copies beside it"};
}

}  // namespace

std::variant<std::filesystem::path, Problem> KeepAside(const std::filesystem::path& file) {
    for (int copy = 1; copy <= MaxCopies; ++copy) {
        const std::filesystem::path target = CopyName(file, copy);
        std::error_code error;
        // rename would silently replace whatever has the target name, so it is looked up first.
        // The status is that of a link itself, so a link pointing nowhere also counts as taken.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            continue;
        }
        if (::rename(file.c_str(), target.c_str()) != 0) {
            return Problem{"cannot rename it to " + target.filename().string() + ": " +
                           SystemError(errno)};
        }
        return target;
    }
    return NoFreeName();
}

std::variant<std::filesystem::path, Problem> KeepCopy(const std::filesystem::path& file,
                                                      std::string_view contents) {
    for (int copy = 1; copy <= MaxCopies; ++copy) {
        const std::filesystem::path target = CopyName(file, copy);
        // Exclusive: an earlier copy, or anything else of that name, is never replaced.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name leads on to the next number; any other failure is reported at once.
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return Problem{"cannot create " + target.filename().string() + ": " +
                           SystemError(errno)};
        }
        const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
        // Saved before close and unlink, either of which may change errno.
        const int error = errno;
        ::close(fd);
        // A partial copy is removed, so that it does not pass for a whole one or use up one of the
        // names.
        if (!written) {
            ::unlink(target.c_str());
            return Problem{"cannot write " + target.filename().string() + ": " +
                           SystemError(error)};
        }
        return target;
    }
    return NoFreeName();
}

}  // namespace Engine::PreferenceFile
