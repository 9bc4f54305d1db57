/*
 * Sends each message to standard error, if its level passes the console switches, and to every
 * registered listener. The switches and listeners live in one registry behind a mutex; Write
 * copies what it needs under that lock and delivers after releasing it. LogCapture is built on the
 * same listener calls: it registers when constructed, unregisters when destroyed, and gathers
 * lines in a buffer it shares with its callback.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool console = true;
    bool consoleDebug = false;
};

Registry& GetRegistry() {
    // Built on the first call, so logging also works while other globals are still being
    // initialised.
    static Registry registry;
    return registry;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& registry = GetRegistry();
    std::vector<Listener> listeners;
    bool console = false;
    {
        std::lock_guard lock(registry.mutex);
        console = registry.console && (level != LogLevel::Debug || registry.consoleDebug);
        listeners.reserve(registry.listeners.size());
        // Delivery uses these copies, so a listener removed meanwhile can still receive this one
        // message.
        for (auto& [id, listener] : registry.listeners) {
            listeners.push_back(listener);
        }
    }
    if (console) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Outside the lock, so that a listener may log or unsubscribe.
    for (auto& listener : listeners) {
        listener(level, message);
    }
}

int Log::AddListener(Listener listener) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Numbers are not reused after a removal, so an old id cannot remove a newer listener. An
    // unknown id removes nothing.
    const int id = registry.nextId++;
    registry.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleOutput(bool enabled) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.console = enabled;
}

void Log::SetConsoleDebug(bool enabled) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.consoleDebug = enabled;
}

// Owned jointly by the capture and its callback. A Write on another thread may still hold a copy
// of the callback after the capture is gone, and this keeps the buffer alive for it.
struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : mShared(std::make_shared<Shared>()) {
    mListenerId = Log::AddListener([shared = mShared](LogLevel level, std::string_view message) {
        std::lock_guard lock(shared->mutex);
        // The text is copied because the view is only borrowed for the duration of the call.
        shared->lines.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(mListenerId);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mShared->mutex);
    return mShared->lines;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mShared->mutex);
    return static_cast<std::size_t>(
        std::count_if(mShared->lines.begin(), mShared->lines.end(),
                      [level](const LogLine& line) { return line.level == level; }));
}

std::size_t LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(mShared->mutex);
    // An empty fragment is found in every line, so it counts them all.
    return static_cast<std::size_t>(std::count_if(
        mShared->lines.begin(), mShared->lines.end(), [fragment](const LogLine& line) {
            return line.message.find(fragment) != std::string::npos;
        }));
}

}  // namespace Engine
