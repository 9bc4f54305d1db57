#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Warning, Error };

// The debug log. Warnings and errors go to standard error unless console output is switched off;
// debug lines only once they are asked for (--verbose). Every line goes to every listener.
// Safe to call from any thread; listeners run on the calling thread.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void SetConsoleOutput(bool enabled);
    // Whether debug lines reach standard error too; off until switched on.
    static void SetConsoleDebug(bool enabled);
};

struct LogLine {
    LogLevel level;
    std::string message;
};

// Collects every line logged while it lives; tests read the log through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::size_t Count(LogLevel level) const;
    // Lines whose text contains the fragment.
    std::size_t CountContaining(std::string_view fragment) const;

private:
    struct Shared;
    std::shared_ptr<Shared> mShared;
    int mListenerId;
};

}  // namespace Engine
