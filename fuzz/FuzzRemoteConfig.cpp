// libFuzzer target for the remote configuration file and the game's reading of its values:
// any bytes give either values or one problem, never a crash; every value reaches a bool key
// as true or false exactly when it is one of those words in some letter case, and otherwise
// leaves the key as it was.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "platform/analytics/RemoteConfigParameters.h"
#include "sdk/analytics/detail/RemoteConfigFile.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Sdk::Analytics::RemoteConfigFile::Parse(text);
    if (const auto* error = std::get_if<Sdk::Analytics::RemoteConfigFile::Error>(&parsed)) {
        Check(!error->message.empty());
        return 0;
    }
    std::optional<bool> received;
    Platform::Analytics::RemoteConfigParameters table;
    table.Add<bool>(
        "key", [&received](const bool& value) { received = value; }, true);
    for (const auto& [key, value] : std::get<Sdk::Analytics::RemoteConfigFile::Values>(parsed)) {
        received.reset();
        Check(table.Set("key", Platform::Analytics::BoxedValue(value)));
        const std::string word = Lower(value);
        if (word == "true" || word == "false") {
            Check(received == (word == "true"));
        } else {
            Check(!received.has_value());
        }
        Check(table.Set(key, Platform::Analytics::BoxedValue(value)) == (key == "key"));
    }
    return 0;
}
