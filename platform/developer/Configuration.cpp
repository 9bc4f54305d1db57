/*
 * Turns typed text into analytics events and mirrors the engine log into a text field. The parser
 * is pure string work whose result owns its strings, so the send methods can parse a temporary.
 * Log lines take two steps: OnLogMessage formats and queues them under a lock, and Update moves
 * them to the kept lines and rebuilds the text on the main thread. Start and OnDestroy must pair
 * up, because the listener captures this object.
 */
#include "platform/developer/Configuration.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <ranges>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/PackageIdentifier.h"
#include "platform/analytics/AnalyticsService.h"

namespace Platform::Test {
namespace {

// Splits at any of the separators, dropping empty pieces.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    // The pieces are views into `text`, so the caller's buffer must outlive them.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The bound is inclusive so that an end at text.size() moves start one past it and ends the
    // loop. "a(b)" by "()" gives "a" and "b"; the empty piece after ")" is dropped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again. `what` must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

Configuration::ParsedEvent Configuration::ParseEvent(std::string_view event) {
    const auto pieces = Split(event, "()");
    ParsedEvent parsed;
    // "name()" also lands here, because its empty list is dropped. Empty text gives no pieces and
    // "a(b)(c)" gives three, so both fail below.
    if (pieces.size() == 1) {
        parsed.Success = true;
        parsed.Name = std::string(pieces[0]);
        return parsed;
    }
    if (pieces.size() != 2) {
        return parsed;
    }
    parsed.Success = true;
    parsed.Name = std::string(pieces[0]);
    for (const std::string_view piece : Split(pieces[1], ",")) {
        const auto parts = Split(piece, ":");
        // A bad pair is logged and skipped while the event still succeeds: in "e(x: 1, y, z: 2)"
        // only y is lost. A value that contains a colon makes three parts and is skipped too.
        if (parts.size() != 2) {
            Engine::Log::Error("Unable to parse Analytics Parameter " + std::string(piece) + "!");
            continue;
        }
        std::string key(Trim(parts.front()));
        std::string value(Trim(parts.back()));
        // "x: 1, y: 2, x: 3" yields x = 3, then y = 2: the repeated key keeps its first place.
        auto existing = std::find_if(parsed.Parameters.begin(), parsed.Parameters.end(),
                                     [&key](const auto& pair) { return pair.first == key; });
        if (existing != parsed.Parameters.end()) {
            existing->second = std::move(value);
        } else {
            parsed.Parameters.emplace_back(std::move(key), std::move(value));
        }
    }
    return parsed;
}

void Configuration::AnalyticsInit() {
    assert(Analytics && "the scene gives the screen its analytics service");
    static_cast<void>(
        Analytics->Initialize("", std::string(PackageIdentifier), "", false, nullptr));
}

void Configuration::AnalyticsLog() {
    assert(Analytics && LogAnalytics);
    std::string text = LogAnalytics->GetText();
    // Every $number in one text gets the same value, and the counter moves once per text: "tap(n:
    // $number)" sends 0, then 1. The number is used up even when parsing then fails.
    if (text.find("$number") != std::string::npos) {
        text = ReplaceAll(std::move(text), "$number", std::to_string(mNumber));
        ++mNumber;
    }
    const auto parsed = ParseEvent(text);
    if (!parsed.Success) {
        Engine::Log::Error("Unable to parse Analytics Log Event!");
        return;
    }
    auto data = Analytics->Log(parsed.Name);
    for (const auto& [key, value] : parsed.Parameters) {
        data.Add(key, value);
    }
    data.Sent();
    OnLogMessage(false, "Log sent: " + text);
}

void Configuration::AnalyticsTrack() {
    assert(Analytics && TrackAnalytics);
    // $number is not replaced here; the text is parsed as typed.
    const auto parsed = ParseEvent(TrackAnalytics->GetText());
    if (!parsed.Success) {
        Engine::Log::Error("Unable to parse Analytics Track Event!");
        return;
    }
    auto data = Analytics->Track(parsed.Name);
    for (const auto& [key, value] : parsed.Parameters) {
        data.Add(key, value);
    }
    data.Sent();
    OnLogMessage(false, "Track sent: " + TrackAnalytics->GetText());
}

void Configuration::Start() {
    if (LogOutput == nullptr) {
        return;
    }
    mLogListener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
        OnLogMessage(level == Engine::LogLevel::Error, line);
    });
}

void Configuration::OnLogMessage(bool isError, std::string_view message) {
    std::string line = std::string(isError ? "\n<color=#ff0000ff>" : "\n<color=#ffffffff>") +
                       std::string(message) + "</color>";
    // Only the queue is touched here, never the text field, since the caller may be on another
    // thread. The cap bounds the queue while Update is not running, at the cost of the oldest
    // lines.
    std::lock_guard lock(mPendingMutex);
    mPending.push_back(std::move(line));
    if (mPending.size() > MaxLogLines) {
        mPending.erase(mPending.begin());
    }
}

void Configuration::Update() {
    std::vector<std::string> pending;
    {
        // The swap keeps the lock short: joining the lines and setting the text happen without it,
        // so logging threads do not wait for them.
        std::lock_guard lock(mPendingMutex);
        pending.swap(mPending);
    }
    if (pending.empty() || LogOutput == nullptr) {
        return;
    }
    for (auto& line : pending) {
        mLines.push_back(std::move(line));
    }
    // With 100 lines kept and 3 new ones, the 3 oldest go. Each line carries its own leading line
    // break, so plain joining is enough below.
    while (mLines.size() > MaxLogLines) {
        mLines.pop_front();
    }
    std::string text;
    for (const auto& line : mLines) {
        text += line;
    }
    LogOutput->SetText(std::move(text));
}

void Configuration::OnDestroy() {
    // Zero means that Start registered no listener, as when there is no log output.
    if (mLogListener != 0) {
        Engine::Log::RemoveListener(mLogListener);
        mLogListener = 0;
    }
}

}  // namespace Platform::Test
