// libFuzzer target for a recording file: any bytes give either a recording or one error line,
// never a crash; a recording that is read writes back lines that read again to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/record/Recording.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string Lines(const Engine::Record::Recording& recording) {
    std::string text = Engine::Record::HeaderLine(recording.header) + "\n";
    for (const auto& frame : recording.frames) {
        text += Engine::Record::FrameLine(frame) + "\n";
    }
    return text + Engine::Record::EndLine(recording.end) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Engine::Record::Parse(text);
    if (const auto* error = std::get_if<Engine::Record::ReadError>(&parsed)) {
        Check(!error->message.empty() && error->message.find('\n') == std::string::npos);
        return 0;
    }
    const std::string written = Lines(std::get<Engine::Record::Recording>(parsed));
    const auto again = Engine::Record::Parse(written);
    Check(std::holds_alternative<Engine::Record::Recording>(again));
    Check(Lines(std::get<Engine::Record::Recording>(again)) == written);
    return 0;
}
